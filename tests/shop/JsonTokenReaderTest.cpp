/*
 * Checks readJsonTokens, which reads UTF-8 JSON and hands each token to a callback as its kind,
 * path and text until the callback returns false. A path joins property names with dots and array
 * indexes as "[n]". A property name and its value share a path, and start and end tokens carry the
 * path of their container. On a fault the reader throws an Error naming the path, line and
 * position, after passing on the tokens read before it.
 */
#include "shop/JsonTokenReader.h"
#include "support/ExpectError.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace norvan::shop {
namespace {

using Kind = JsonTokenKind;

// A copy of the three token fields, so whole sequences compare with the defaulted ==.
struct Seen {
    Kind kind;
    QString path;
    QString text;
    bool operator==(const Seen&) const = default;
};

// Lets gtest print a mismatched token; the kind shows as its number.
void PrintTo(const Seen& seen, std::ostream* out) {
    *out << int(seen.kind) << " '" << seen.path.toStdString() << "' " << seen.text.toStdString();
}

std::vector<Seen> tokensOf(const QString& json) {
    std::vector<Seen> seen;
    readJsonTokens(json.toUtf8(), [&](const JsonToken& token) {
        seen.push_back({token.kind, token.path, token.text});
        return true;
    });
    return seen;
}

TEST(JsonTokenReaderTest, GivesEveryTokenWithItsPath) {
    const QString json = QString::fromUtf8(
        R"({"id":727,"billing":{"first_name":"\u0633\u0627\u0631\u0627"},"tags":[1,2.50],)"
        R"("line_items":[{"meta_data":[{"a.b c":null}],"price":1E20}],"ok":true,)"
        R"("big":9223372036854775808,"neg":-9223372036854775808})");
    // Number texts keep their spelling ("2.50", "1E20"). 9223372036854775808 is one past the
    // largest 64-bit integer and comes as Float, while -9223372036854775808 still fits and stays
    // Integer. The name "a.b c" is joined into the path as written, without quoting.
    const std::vector<Seen> expected = {
        {Kind::StartObject, "", ""},
        {Kind::PropertyName, "id", "id"},
        {Kind::Integer, "id", "727"},
        {Kind::PropertyName, "billing", "billing"},
        {Kind::StartObject, "billing", ""},
        {Kind::PropertyName, "billing.first_name", "first_name"},
        {Kind::String, "billing.first_name", QString::fromUtf8("سارا")},
        {Kind::EndObject, "billing", ""},
        {Kind::PropertyName, "tags", "tags"},
        {Kind::StartArray, "tags", ""},
        {Kind::Integer, "tags[0]", "1"},
        {Kind::Float, "tags[1]", "2.50"},
        {Kind::EndArray, "tags", ""},
        {Kind::PropertyName, "line_items", "line_items"},
        {Kind::StartArray, "line_items", ""},
        {Kind::StartObject, "line_items[0]", ""},
        {Kind::PropertyName, "line_items[0].meta_data", "meta_data"},
        {Kind::StartArray, "line_items[0].meta_data", ""},
        {Kind::StartObject, "line_items[0].meta_data[0]", ""},
        {Kind::PropertyName, "line_items[0].meta_data[0].a.b c", "a.b c"},
        {Kind::Null, "line_items[0].meta_data[0].a.b c", ""},
        {Kind::EndObject, "line_items[0].meta_data[0]", ""},
        {Kind::EndArray, "line_items[0].meta_data", ""},
        {Kind::PropertyName, "line_items[0].price", "price"},
        {Kind::Float, "line_items[0].price", "1E20"},
        {Kind::EndObject, "line_items[0]", ""},
        {Kind::EndArray, "line_items", ""},
        {Kind::PropertyName, "ok", "ok"},
        {Kind::Boolean, "ok", "true"},
        {Kind::PropertyName, "big", "big"},
        {Kind::Float, "big", "9223372036854775808"},
        {Kind::PropertyName, "neg", "neg"},
        {Kind::Integer, "neg", "-9223372036854775808"},
        {Kind::EndObject, "", ""},
    };
    EXPECT_EQ(tokensOf(json), expected);
}

TEST(JsonTokenReaderTest, TopLevelArrayElementsArePathedByIndex) {
    const auto tokens = tokensOf(QStringLiteral(R"([{"id":1},{"id":2}])"));
    // Ten tokens: the array's start and end plus four for each object (start, name, value, end).
    // That puts the two Integer tokens at indexes 3 and 7.
    ASSERT_EQ(tokens.size(), 10u);
    // A top-level array gives paths that start with "[0]", with no leading dot.
    EXPECT_EQ(tokens[3], (Seen{Kind::Integer, "[0].id", "1"}));
    EXPECT_EQ(tokens[7], (Seen{Kind::Integer, "[1].id", "2"}));
}

// The callback returns false on the token "2", after the start of the array, 1 and 2, so three
// tokens are seen. The text that is not JSON after them is never read and nothing is thrown.
TEST(JsonTokenReaderTest, StopsWhereTheCallerSaysSo) {
    int seen = 0;
    readJsonTokens("[1,2,3, this is not read", [&](const JsonToken& token) {
        ++seen;
        return token.text != u"2";
    });
    EXPECT_EQ(seen, 3);
}

struct FaultCase {
    const char* json;
    const char* message;
    // How many callbacks must run before the throw.
    int tokensBefore;
};

// Positions count characters, not bytes, and are 1-based at the offending one; only an empty text
// reports 0. In the last row the two two-byte letters take positions 7 and 8, so x is at 10, not
// 12. After "\r\n" the line is 2 and the count restarts, putting "}" at 8.
TEST(JsonTokenReaderTest, FailsAtTheFaultWithPathLineAndPosition) {
    const FaultCase cases[] = {
        {"Error: Not Found /",
         "Unexpected character encountered while parsing value: E. Path '', line 1, position 1.",
         0},
        {"", "Unexpected end when reading JSON. Path '', line 1, position 0.", 0},
        {"[{\"id\":1},{\"id\":2",
         "Unexpected end when reading JSON. Path '[1].id', line 1, position 17.", 8},
        {"{\"a\":\"unterminated",
         "Unexpected end when reading JSON. Path 'a', line 1, position 18.", 2},
        {"{\r\n  \"a\": }",
         "Unexpected character encountered while parsing value: }. Path 'a', "
         "line 2, position 8.",
         2},
        {"{\"a\" 1}",
         "Invalid character after parsing property name. Expected ':' but got: 1. "
         "Path 'a', line 1, position 6.",
         2},
        {"{1}", "Invalid property identifier character: 1. Path '', line 1, position 2.", 1},
        {"[1 \"abc\"]",
         "After parsing a value an unexpected character was encountered: \". "
         "Path '[0]', line 1, position 4.",
         2},
        {"[1]\n x",
         "Additional text encountered after finished reading JSON content: x. "
         "Path '', line 2, position 2.",
         3},
        {"[\"a\\q\"]", "Invalid character in string: q. Path '', line 1, position 5.", 1},
        {"{\"n\":\"a\x01\"}", "Invalid character in string: \\u0001. Path 'n', line 1, position 8.",
         2},
        {"{\"n\":\"\xd9\x84\xdb\x8c\"x}",
         "After parsing a value an unexpected character was "
         "encountered: x. Path 'n', line 1, position 10.",
         3},
    };
    for (const FaultCase& c : cases) {
        int tokens = 0;
        // The callback returns the incremented count, which is never zero, so reading never stops
        // early and tokens counts every callback up to the fault.
        EXPECT_ERROR(readJsonTokens(c.json, [&](const JsonToken&) { return ++tokens; }),
                     QString::fromUtf8(c.message))
            << c.json;
        EXPECT_EQ(tokens, c.tokensBefore) << c.json;
    }
}

}  // namespace
}  // namespace norvan::shop
