#include "JsonBody.h"

#include <string>
#include <string_view>

namespace norvan::shop {

JsonBody& JsonBody::add(const QString& name, const QString& value) {
    members_.emplace_back(name, value);
    return *this;
}

JsonBody& JsonBody::add(const QString& name, qint64 value) {
    members_.emplace_back(name, value);
    return *this;
}

JsonBody& JsonBody::add(const QString& name, bool value) {
    members_.emplace_back(name, value);
    return *this;
}

JsonBody& JsonBody::addNull(const QString& name) {
    members_.emplace_back(name, std::monostate{});
    return *this;
}

namespace {

// The escape of a byte the shop body escapes ("\\/" for "/"), or nullptr for one written as it is:
// quote, backslash, "/", backspace, tab, line feed, form feed and carriage return are escaped;
// every other byte, other control characters and UTF-8 sequences included, is copied raw.
const char* jsonEscapeOf(char c) {
    switch (c) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '/':
            return "\\/";
        case '\b':
            return "\\b";
        case '\t':
            return "\\t";
        case '\n':
            return "\\n";
        case '\f':
            return "\\f";
        case '\r':
            return "\\r";
        default:
            return nullptr;
    }
}

// A JSON name or string value between double quotes, escaped the shop body's way.
void appendJsonString(std::string& out, std::string_view utf8) {
    out += '"';
    std::size_t runStart = 0;  // plain bytes are copied a run at a time
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (const char* escape = jsonEscapeOf(utf8[i])) {
            out.append(utf8.substr(runStart, i - runStart));
            out += escape;
            runStart = i + 1;
        }
    }
    out.append(utf8.substr(runStart));
    out += '"';
}

void appendValue(std::string& out, const std::variant<std::monostate, QString, qint64, bool>& v) {
    if (const auto* text = std::get_if<QString>(&v)) {
        appendJsonString(out, text->toStdString());
    } else if (const auto* number = std::get_if<qint64>(&v)) {
        out += std::to_string(*number);
    } else if (const auto* flag = std::get_if<bool>(&v)) {
        out += *flag ? "true" : "false";
    } else {
        out += "null";
    }
}

}  // namespace

QByteArray JsonBody::compactText() const {
    std::string out = "{";
    for (const auto& [name, value] : members_) {
        if (out.size() > 1) out += ',';
        appendJsonString(out, name.toStdString());
        out += ':';
        appendValue(out, value);
    }
    out += '}';
    return QByteArray::fromStdString(out);
}

}  // namespace norvan::shop
