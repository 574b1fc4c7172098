// The rules every reader of the shop's answers holds a text to (shop/JsonRules.h): one table of
// texts and one depth limit, run against each reader.
#include "common/Error.h"
#include "shop/AnswerDocument.h"
#include "shop/FailedAnswer.h"
#include "shop/JsonTokenReader.h"
#include "shop/ProductBatch.h"
#include "shop/ProductList.h"

#include <gtest/gtest.h>

#include <functional>

namespace norvan::shop {
namespace {

enum class Verdict { Json, NotJson, TooDeep };

// What a reader made of a text: its own result read as a verdict.
using VerdictOf = std::function<Verdict(const QByteArray&)>;

// A reader that throws Error for a text that is not JSON, or nests too deeply.
Verdict verdictOfThrowing(const std::function<void()>& read) {
    try {
        read();
        return Verdict::Json;
    } catch (const Error& error) {
        return error.message() == u"The JSON text is nested deeper than 512 levels."
                   ? Verdict::TooDeep
                   : Verdict::NotJson;
    }
}

// A reader that answers nothing for a text that is not JSON, and throws for one nested too deeply.
template <typename Read>
Verdict verdictOfOptional(Read read) {
    std::optional<Verdict> verdict;
    const Verdict thrown =
        verdictOfThrowing([&] { verdict = read().has_value() ? Verdict::Json : Verdict::NotJson; });
    return verdict.value_or(thrown);
}

struct Reader {
    const char* name;
    VerdictOf verdictOf;
    // The containers of the reader's own answer around the place the nested text goes, and how
    // the answer holds it there.
    qsizetype levelsAround = 0;
    std::function<QByteArray(const QByteArray&)> around = [](const QByteArray& text) {
        return text;
    };
};

void PrintTo(const Reader& reader, std::ostream* out) {
    *out << reader.name;
}

std::string readerName(const ::testing::TestParamInfo<Reader>& info) {
    return info.param.name;
}

const Reader kTokenReader{"TokenReader", [](const QByteArray& text) {
                              return verdictOfThrowing([&] {
                                  readJsonTokens(text, [](const JsonToken&) { return true; });
                              });
                          }};
const Reader kAnswerDocument{
    "AnswerDocument", [](const QByteArray& text) {
        return verdictOfOptional([&] { return AnswerDocument(text).root(); });
    }};
const Reader kProductList{"ProductList", [](const QByteArray& text) {
                              return verdictOfOptional([&] { return readProductList(text); });
                          }};
// A batch answer is read when it is one; the nested text goes into the meta data of its item.
const Reader kBatchAnswer{
    "BatchAnswer",
    [](const QByteArray& text) {
        return verdictOfOptional([&] { return batchItemResults(text, BatchAction::Update, 1); });
    },
    3, [](const QByteArray& text) { return R"({"update":[{"id":1,"meta":)" + text + "}]}"; }};
// A failed answer whose error is nested too deeply holds no code: too deep is all that says.
const Reader kFailedAnswer{
    "FailedAnswer",
    [](const QByteArray& text) {
        return readFailedAnswer(400, text).code == u"c" ? Verdict::Json : Verdict::TooDeep;
    },
    1, [](const QByteArray& text) { return R"({"code":"c","data":)" + text + "}"; }};

class JsonStrictness : public ::testing::TestWithParam<Reader> {};
class JsonDepthLimit : public ::testing::TestWithParam<Reader> {};

TEST_P(JsonStrictness, TakesExactlyTheTextsThatAreJson) {
    const struct {
        const char* text;
        bool json;
    } cases[] = {
        {"", false},
        {"   ", false},
        {"<html>Not JSON</html>", false},
        {"Error: Not Found /", false},
        {"42", true},
        {"null", true},
        {R"("text")", true},
        {" \r\n\t[ ]\n", true},
        {"\xEF\xBB\xBF{}", true},  // a byte-order mark
        {"[[[[[]]]]]", true},
        {R"({"a":{"b":[{},[]]}})", true},
        {R"([{"a":[-0.5e+3,0,1E2,true,false,null,{},[]],"b":"\"\\\/\b\f\n\r\t\u00e9"}])", true},
        // Structure.
        {R"({"id":5)", false},
        {"[\"abc", false},
        {"[[1]", false},
        {"[1]]", false},
        {R"({"a":1}})", false},
        {"[] []", false},
        {"[1,2]x", false},
        {"[}", false},
        {"{]", false},
        {"[1,]", false},
        {"[,1]", false},
        {"[true false]", false},
        {R"({"a":1,})", false},
        {R"({"a" 1})", false},
        {"{1:2}", false},
        {"{'a':1}", false},
        // Numbers and literals.
        {"[1E+2]", true},
        {"[-0.0e-0]", true},
        {"[01]", false},
        {"[1.]", false},
        {"[.5]", false},
        {"[+1]", false},
        {"[-]", false},
        {"[1e]", false},
        {"[NaN]", false},
        {"[tru]", false},
        {"[nul]", false},
        // Escapes.
        {R"("\ud83d\ude00")", true},
        {R"(["\x"])", false},
        {R"(["\u12"])", false},
        {R"(["\u12G4"])", false},
        {R"(["\udc00"])", false},  // a low surrogate alone
        {R"(["\ud83d"])", false},  // a high surrogate alone
        {R"(["\ud83d\u0041"])", false},
        // Raw characters: UTF-8 only, no control characters.
        {"[\"\xE2\x82\xAC\"]", true},
        {"[\"a\tb\"]", false},
        {"[\"a\x01\"]", false},
        {"[\"\xC0\xAF\"]", false},          // an overlong form
        {"[\"\xED\xA0\x80\"]", false},      // a surrogate in UTF-8
        {"[\"\xF4\x90\x80\x80\"]", false},  // past U+10FFFF
        {"[\"\xE2\x82\"]", false},          // a cut sequence
        {"[{\"sku\": \"\xDA\"}]", false},   // a Windows-1256 byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetParam().verdictOf(QByteArray(c.text)),
                  c.json ? Verdict::Json : Verdict::NotJson)
            << c.text;
    }
}

// Every reader refuses a text where it passes the limit, before its work grows with the depth.
TEST_P(JsonDepthLimit, RefusesTextsNestedDeeperThan512Levels) {
    const Reader& reader = GetParam();
    const auto nested = [&reader](qsizetype levels) {
        const qsizetype inside = levels - reader.levelsAround;
        return reader.around(QByteArray(inside, '[') + QByteArray(inside, ']'));
    };
    EXPECT_EQ(reader.verdictOf(nested(512)), Verdict::Json);
    EXPECT_EQ(reader.verdictOf(nested(513)), Verdict::TooDeep);
    EXPECT_EQ(reader.verdictOf(nested(2000)), Verdict::TooDeep);
}

INSTANTIATE_TEST_SUITE_P(EveryReader, JsonStrictness,
                         ::testing::Values(kTokenReader, kAnswerDocument, kProductList),
                         readerName);
INSTANTIATE_TEST_SUITE_P(EveryReader, JsonDepthLimit,
                         ::testing::Values(kTokenReader, kAnswerDocument, kProductList,
                                           kBatchAnswer, kFailedAnswer),
                         readerName);

// The one place the two libraries differ; the shop's PHP writes no such number.
TEST(JsonReadingRules, AWholeNumberBeyond64BitsIsJsonOnlyToTheTokenReader) {
    for (const char* text : {"[18446744073709551616]", "[-9223372036854775809]"}) {
        EXPECT_EQ(kTokenReader.verdictOf(text), Verdict::Json) << text;
        EXPECT_EQ(kAnswerDocument.verdictOf(text), Verdict::NotJson) << text;
    }
    EXPECT_EQ(kAnswerDocument.verdictOf("[18446744073709551615,-9223372036854775808]"),
              Verdict::Json);
}

}  // namespace
}  // namespace norvan::shop
