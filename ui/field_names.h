#pragma once

// A contact field's own name, as a sighted user reads it beside its box:
// the editor gives it to a screen reader for a box that shares its label
// with another ("Home/Office Tel" over two), and the tools view names the
// fields of the values held twice with it.

#include <QCoreApplication>
#include <QString>

namespace almanox::gui {

inline const char* const kContactFieldNames[] = {
    QT_TRANSLATE_NOOP("almanox::gui::ToolsView", "Last name"),
    QT_TRANSLATE_NOOP("almanox::gui::ToolsView", "First name"),
    QT_TRANSLATE_NOOP("almanox::gui::ToolsView", "Address"),
    QT_TRANSLATE_NOOP("almanox::gui::ToolsView", "Area-City"),
    QT_TRANSLATE_NOOP("almanox::gui::ToolsView", "Zip-Code"),
    QT_TRANSLATE_NOOP("almanox::gui::ToolsView", "Home telephone"),
    QT_TRANSLATE_NOOP("almanox::gui::ToolsView", "Office telephone"),
    QT_TRANSLATE_NOOP("almanox::gui::ToolsView", "Mobile"),
    QT_TRANSLATE_NOOP("almanox::gui::ToolsView", "E-mail"),
    QT_TRANSLATE_NOOP("almanox::gui::ToolsView", "Birthday: day"),
    QT_TRANSLATE_NOOP("almanox::gui::ToolsView", "Birthday: month"),
    QT_TRANSLATE_NOOP("almanox::gui::ToolsView", "Birthday: year"),
    QT_TRANSLATE_NOOP("almanox::gui::ToolsView", "Name day: day"),
    QT_TRANSLATE_NOOP("almanox::gui::ToolsView", "Name day: month"),
    QT_TRANSLATE_NOOP("almanox::gui::ToolsView", "Company"),
    QT_TRANSLATE_NOOP("almanox::gui::ToolsView", "Position/Prof"),
    QT_TRANSLATE_NOOP("almanox::gui::ToolsView", "Fax"),
    QT_TRANSLATE_NOOP("almanox::gui::ToolsView", "Web address"),
};

// Field 1 to 18, in the language shown.
inline QString contactFieldName(int field) {
  return QCoreApplication::translate("almanox::gui::ToolsView", kContactFieldNames[field - 1]);
}

}  // namespace almanox::gui
