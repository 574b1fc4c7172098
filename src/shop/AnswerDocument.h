#pragma once

#include <simdjson.h>
#include <QByteArray>
#include <QString>

#include <optional>

namespace norvan::shop {

// An answer of the shop read whole into simdjson's document, for the readers that take a few
// values of an answer a product run or a write call gets (a SKU lookup, a batch, a saved object, a
// WooCommerce error), held to the rules of JsonRules.h. One difference from the token reader
// stays: a whole number beyond 64 bits is no JSON here, where the token reader takes it as a
// fraction; the shop's PHP never writes one (its integers have 64 bits, its other numbers a
// fraction or an exponent).
class AnswerDocument {
  public:
    // Throws Error(jsonTooDeepMessage()) for a text nested deeper than kMaxJsonDepth.
    explicit AnswerDocument(const QByteArray& answer);
    ~AnswerDocument();
    AnswerDocument(const AnswerDocument&) = delete;
    AnswerDocument& operator=(const AnswerDocument&) = delete;

    // The top-level value; nothing when the answer is not JSON.
    std::optional<simdjson::dom::element> root() const { return root_; }

  private:
    // Set when the document is held by the parser its thread keeps between answers.
    bool inKeptParser_ = false;
    std::optional<simdjson::dom::parser> ownParser_;
    std::optional<simdjson::dom::element> root_;
};

// A string value's text; nothing for a value of another kind.
inline std::optional<QString> stringOf(simdjson::dom::element value) {
    std::string_view utf8;
    if (value.get(utf8) != simdjson::SUCCESS) return std::nullopt;
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A whole number of 64 signed bits; nothing for a value of another kind.
inline std::optional<qint64> wholeNumberOf(simdjson::dom::element value) {
    int64_t number = 0;
    if (value.get(number) != simdjson::SUCCESS) return std::nullopt;
    return number;
}

}  // namespace norvan::shop
