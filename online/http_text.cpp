#include <QStringDecoder>

#include "online/http_fetch.h"
#include "ui/qt_text.h"

namespace almanox::gui {

QString shownAddress(const QUrl& url) {
  return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

QString answerText(const FetchResult& result) {
  const QByteArray& charset = result.charset;
  if (charset == "windows-1253" || charset == "cp1253") {
    return fromTable(std::string_view(result.body.constData(), result.body.size()));
  }
  if (charset == "iso-8859-1" || charset == "us-ascii" || charset == "latin1") {
    return QString::fromLatin1(result.body);
  }
  QStringDecoder utf8(QStringConverter::Utf8);
  QString text = utf8(result.body);
  if (!utf8.hasError() || charset == "utf-8" || charset == "utf8") return text;
  return fromTable(std::string_view(result.body.constData(), result.body.size()));
}

}  // namespace almanox::gui
