#include "store/date.h"

#include <cstdio>

namespace almanox {
namespace {

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

using Part = TypedDateFault::Part;
using Reason = TypedDateFault::Reason;

// A part as typed: nothing when empty, else the number or what is wrong.
struct TypedPart {
  bool given = false;
  int value = 0;
  std::optional<TypedDateFault> fault;
};

TypedPart typedPart(std::string_view text, Part part, int low, int high);

}  // namespace

std::optional<int> parseInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  long long value = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<Date> parseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  Date d;
  d.year = *parseInt(text.substr(0, 4));
  d.month = *parseInt(text.substr(5, 2));
  d.day = *parseInt(text.substr(8, 2));
  if (d.year < 1 || d.month < 1 || d.month > 12) return std::nullopt;
  if (d.day < 1 || d.day > daysInMonth(d.year, d.month)) return std::nullopt;
  return d;
}

namespace {

TypedPart typedPart(std::string_view text, Part part, int low, int high) {
  TypedPart out;
  if (text.empty()) return out;
  out.given = true;
  // The searches read what parseInt reads; a sign is no part of a date.
  const std::optional<int> value = parseInt(text);
  if (!value || text.find_first_of("+-") != std::string_view::npos) {
    out.fault = TypedDateFault{part, Reason::notANumber, low, high};
  } else if (*value < low || *value > high) {
    out.fault = TypedDateFault{part, Reason::outOfRange, low, high};
  } else {
    out.value = *value;
  }
  return out;
}

}  // namespace

std::optional<TypedDateFault> checkTypedDate(std::string_view day, std::string_view month,
                                             std::string_view year) {
  const TypedPart d = typedPart(day, Part::day, 1, 31);
  if (d.fault) return d.fault;
  const TypedPart m = typedPart(month, Part::month, 1, 12);
  if (m.fault) return m.fault;
  const TypedPart y = typedPart(year, Part::year, 1, 9999);
  if (y.fault) return y.fault;
  if (d.given && m.given) {
    // Without a year, 29 February may be meant for a leap year.
    const int last = daysInMonth(y.given ? y.value : 2000, m.value);
    if (d.value > last) return TypedDateFault{Part::day, Reason::noSuchDay, 1, last};
  }
  return std::nullopt;
}

std::optional<TypedDateFault> checkTypedTime(std::string_view hour, std::string_view minutes) {
  const TypedPart h = typedPart(hour, Part::hour, 0, 23);
  if (h.fault) return h.fault;
  const TypedPart m = typedPart(minutes, Part::minutes, 0, 59);
  if (m.fault) return m.fault;
  return std::nullopt;
}

std::string isoDate(const Date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

}  // namespace almanox
