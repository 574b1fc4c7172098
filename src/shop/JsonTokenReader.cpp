/*
 * Reads JSON with nlohmann's SAX parser and turns each event into a JsonToken carrying its path.
 * TokenHandler keeps a stack of frames, one for each open container, and rebuilds path_ as keys
 * and array elements arrive. It stops when the caller's callback says so or when the depth limit
 * is reached, and it records where a syntax fault happened. readJsonTokens returns quietly on
 * success or on a stop by the caller. Otherwise it throws, either the depth message or a message
 * that faultMessage builds from the parser's description, moved to the token's first byte and
 * given a line and position.
 */
#include "JsonTokenReader.h"

#include "JsonRules.h"
#include "common/Error.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace norvan::shop {

namespace {

using nlohmann::json;

// Keeps the path of the current token while the parser walks the text and hands every token on.
class TokenHandler : public nlohmann::json_sax<json> {
  public:
    // Holds a reference to the callback, so the handler must not outlive the function object
    // passed to readJsonTokens.
    explicit TokenHandler(const std::function<bool(const JsonToken&)>& onToken)
        : onToken_(onToken) {}

    bool stoppedByCaller() const { return stopped_; }
    bool tooDeep() const { return tooDeep_; }
    const QString& path() const { return path_; }
    std::size_t faultByte() const { return faultByte_; }
    const std::string& faultDescription() const { return faultDescription_; }

    bool null() override { return scalar(JsonTokenKind::Null, {}); }
    bool boolean(bool value) override {
        return scalar(JsonTokenKind::Boolean,
                      value ? QStringLiteral("true") : QStringLiteral("false"));
    }
    bool number_integer(number_integer_t value) override {
        return scalar(JsonTokenKind::Integer, QString::number(value));
    }
    // Above the signed 64-bit range a whole number counts as a float, as the order rows expect.
    bool number_unsigned(number_unsigned_t value) override {
        // For example, 9223372036854775808 is one past qint64's maximum and is passed on as a
        // Float with its digits.
        const auto kind = value > static_cast<number_unsigned_t>(std::numeric_limits<qint64>::max())
                              ? JsonTokenKind::Float
                              : JsonTokenKind::Integer;
        return scalar(kind, QString::number(value));
    }
    // The parser's own text is used, so "1.50" or "1e3" reach the token as written.
    bool number_float(number_float_t, const string_t& text) override {
        return scalar(JsonTokenKind::Float, QString::fromStdString(text));
    }
    bool string(string_t& value) override {
        const QString text = QString::fromStdString(value);
        // A string of megabytes (a customer note) is held in one more copy at a time: the
        // parser's goes before the token's is taken into a row.
        if (value.capacity() > kLargeString) string_t().swap(value);
        return scalar(JsonTokenKind::String, text);
    }
    bool binary(binary_t&) override { return true; }  // never produced by the text parser

    bool start_object(std::size_t) override { return openContainer(JsonTokenKind::StartObject); }
    bool start_array(std::size_t) override { return openContainer(JsonTokenKind::StartArray); }
    bool end_object() override { return closeContainer(JsonTokenKind::EndObject); }
    bool end_array() override { return closeContainer(JsonTokenKind::EndArray); }

    bool key(string_t& name) override {
        const QString text = QString::fromStdString(name);
        // Keys only arrive inside an object, so a frame exists. Truncating to the object's own
        // path replaces the previous member's name: after "billing.first_name", the key
        // "last_name" gives "billing.last_name".
        path_.truncate(frames_.back().pathLength);
        if (!path_.isEmpty()) path_ += u'.';
        path_ += text;
        return deliver(JsonTokenKind::PropertyName, text);
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        // The parser's position counts the bytes it has read, so the offending byte sits one
        // before it.
        faultByte_ = position == 0 ? 0 : position - 1;
        faultDescription_ = error.what();
        return false;
    }

  private:
    static constexpr std::size_t kLargeString = std::size_t{1} << 20;

    // One frame for each open container. nextIndex numbers the elements of an array and is unused
    // for objects.
    struct Frame {
        bool isArray;
        qsizetype pathLength;  // length of the container's own path
        int nextIndex = 0;
    };

    // An array element's path is the array's path and its index; a member's path was set by key().
    void enterValue() {
        // A value inside an object keeps the path that key() set; the root value keeps the empty
        // path.
        if (frames_.empty() || !frames_.back().isArray) return;
        Frame& array = frames_.back();
        path_.truncate(array.pathLength);
        // In an array at "line_items" whose nextIndex is 0, this gives "line_items[0]"; at the
        // root it gives "[0]".
        path_ += u'[' + QString::number(array.nextIndex++) + u']';
    }

    bool scalar(JsonTokenKind kind, const QString& text) {
        enterValue();
        return deliver(kind, text);
    }

    bool openContainer(JsonTokenKind kind) {
        // Checked before pushing, so 512 nested containers are accepted and the 513th stops the
        // parse with tooDeep_ set.
        if (frames_.size() == kMaxJsonDepth) {
            tooDeep_ = true;
            return false;
        }
        enterValue();
        // The length is taken after enterValue, so the frame records the container's own path,
        // such as "[0]", for its members to truncate back to.
        frames_.push_back({kind == JsonTokenKind::StartArray, path_.size()});
        return deliver(kind, {});
    }

    bool closeContainer(JsonTokenKind kind) {
        // Cutting the path back to the container's own path means EndObject and EndArray carry the
        // same path as their start tokens.
        path_.truncate(frames_.back().pathLength);
        frames_.pop_back();
        return deliver(kind, {});
    }

    bool deliver(JsonTokenKind kind, const QString& text) {
        // The token holds references to path_ and text, which are only valid during the callback;
        // a callback that keeps them must copy them.
        if (onToken_({kind, path_, text})) return true;
        // Marks a stop by the caller, so that readJsonTokens does not treat the parser's false
        // result as a fault.
        stopped_ = true;
        return false;
    }

    const std::function<bool(const JsonToken&)>& onToken_;
    std::vector<Frame> frames_;
    QString path_;
    bool stopped_ = false;
    bool tooDeep_ = false;
    std::size_t faultByte_ = 0;
    std::string faultDescription_;
};

// Bytes that can belong to a bare literal or number, used to step back to where such a token
// starts.
bool isLiteralByte(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
           c == '+' || c == '-';
}

// The parser reports a whole unexpected token at its last byte; the operator is shown its first.
std::size_t tokenStart(std::string_view bytes, std::size_t last, const std::string& description) {
    // Walks back to the nearest quote not escaped by an odd run of backslashes. In text such as
    // ... "a\"b", the quote after a backslash is skipped and the opening one is found.
    if (description.find("unexpected string literal") != std::string::npos) {
        for (std::size_t i = last; i-- > 0;) {
            if (bytes[i] != '"') continue;
            std::size_t backslashes = 0;
            while (backslashes < i && bytes[i - backslashes - 1] == '\\') ++backslashes;
            if (backslashes % 2 == 0) return i;
        }
        return last;
    }
    // For a literal the start is found by stepping back over literal bytes: in {"a":1} true, the
    // report at "e" moves back to "t".
    if (description.find(" literal;") == std::string::npos) return last;
    std::size_t start = last;
    while (start > 0 && isLiteralByte(bytes[start - 1])) --start;
    return start;
}

QString characterAt(std::string_view bytes, std::size_t index) {
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(bytes[index]);
    // The lead byte gives the UTF-8 sequence length, cut short at the end of the text, so the
    // whole character is quoted and not one byte of it.
    if (lead >= 0xF0) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = 3;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    QString character =
        QString::fromUtf8(bytes.data() + index, qsizetype(std::min(length, bytes.size() - index)));
    if (lead < 0x20) return QStringLiteral("\\u%1").arg(int(lead), 4, 16, QChar(u'0'));
    return character;
}

struct TextPlace {
    int line = 1;
    qsizetype position = 0;
};

// Lines end at LF, CR LF or a lone CR; the position counts the characters of its line up to and
// including the offending one (at the end of the text: the characters of the last line).
TextPlace placeOf(std::string_view bytes, std::size_t index) {
    TextPlace place;
    std::size_t lineStart = 0;
    // A CR counts as a line end only when no LF follows, so CR LF advances the line once.
    for (std::size_t i = 0; i < index && i < bytes.size(); ++i) {
        const bool lineEnd = bytes[i] == '\n' ||
                             (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'));
        if (lineEnd) {
            ++place.line;
            lineStart = i + 1;
        }
    }
    const std::size_t end = std::min(index + 1, bytes.size());
    place.position =
        end > lineStart
            ? QString::fromUtf8(bytes.data() + lineStart, qsizetype(end - lineStart)).size()
            : 0;
    return place;
}

bool mentions(const std::string& description, const char* words) {
    return description.find(words) != std::string::npos;
}

QString faultMessage(std::string_view bytes, const TokenHandler& handler) {
    const std::string& description = handler.faultDescription();
    std::size_t at = handler.faultByte();
    QString message;
    // A fault at or past the last byte is the end of the text; this message has no %1, and the arg
    // step below is skipped for it.
    if (at >= bytes.size()) {
        message = QStringLiteral("Unexpected end when reading JSON.");
    } else if (mentions(description, "expected end of input")) {
        at = tokenStart(bytes, at, description);
        message =
            QStringLiteral("Additional text encountered after finished reading JSON content: %1.");
    } else if (mentions(description, "while parsing value - invalid string")) {
        message = QStringLiteral("Invalid character in string: %1.");
    } else if (mentions(description, "while parsing value")) {
        message = QStringLiteral("Unexpected character encountered while parsing value: %1.");
    } else if (mentions(description, "while parsing object key")) {
        at = tokenStart(bytes, at, description);
        message = QStringLiteral("Invalid property identifier character: %1.");
    } else if (mentions(description, "while parsing object separator")) {
        at = tokenStart(bytes, at, description);
        message = QStringLiteral(
            "Invalid character after parsing property name. Expected ':' but got: %1.");
    } else {
        at = tokenStart(bytes, at, description);
        message =
            QStringLiteral("After parsing a value an unexpected character was encountered: %1.");
    }
    // Clamping keeps placeOf and characterAt within the text when tokenStart returned the end.
    at = std::min(at, bytes.size());
    if (at < bytes.size()) message = message.arg(characterAt(bytes, at));
    const TextPlace place = placeOf(bytes, at);
    return message + QStringLiteral(" Path '%1', line %2, position %3.")
                         .arg(handler.path())
                         .arg(place.line)
                         .arg(place.position);
}

}  // namespace

void readJsonTokens(const QByteArray& utf8, const std::function<bool(const JsonToken&)>& onToken) {
    const std::string_view text(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    TokenHandler handler(onToken);
    // Success, or a stop by the callback, ends reading without an error.
    if (json::sax_parse(text.begin(), text.end(), &handler) || handler.stoppedByCaller()) return;
    // Checked first because a depth refusal stops the parser through the handler and not as a
    // syntax fault, so there is no parser description for it.
    if (handler.tooDeep()) throw Error(jsonTooDeepMessage());
    throw Error(faultMessage(text, handler));
}

}  // namespace norvan::shop
