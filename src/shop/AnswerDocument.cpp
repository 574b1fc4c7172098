#include "AnswerDocument.h"

#include "JsonRules.h"
#include "common/Error.h"

#include <new>
#include <string_view>

namespace norvan::shop {

namespace {

// Answers up to this size are read by a parser each thread keeps, so that reading one allocates
// nothing once one as large was read; a larger answer, or one read while another is held, gets a
// parser of its own, let go with its document.
constexpr std::size_t kKeptParserCapacity = std::size_t{1} << 20;

struct KeptParser {
    simdjson::dom::parser parser;
    bool holdsDocument = false;
};

thread_local KeptParser keptParser;

}  // namespace

AnswerDocument::AnswerDocument(const QByteArray& answer) {
    std::string_view text(answer.constData(), static_cast<std::size_t>(answer.size()));
    // simdjson takes no byte-order mark, which the token reader's parser passes over.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const bool keptParserFree = text.size() <= kKeptParserCapacity && !keptParser.holdsDocument;
    simdjson::dom::parser& parser = keptParserFree ? keptParser.parser : ownParser_.emplace();
    // A parser's buffers grow with the answers it reads; its depth is set once.
    if (parser.max_depth() != kMaxJsonDepth &&
        parser.allocate(text.size(), kMaxJsonDepth) != simdjson::SUCCESS)
        throw std::bad_alloc();
    simdjson::dom::element root;
    const simdjson::error_code error = parser.parse(text.data(), text.size()).get(root);
    if (error == simdjson::DEPTH_ERROR) throw Error(jsonTooDeepMessage());
    if (error == simdjson::SUCCESS) root_ = root;
    inKeptParser_ = keptParserFree;
    keptParser.holdsDocument = keptParser.holdsDocument || inKeptParser_;
}

AnswerDocument::~AnswerDocument() {
    if (inKeptParser_) keptParser.holdsDocument = false;
}

}  // namespace norvan::shop
