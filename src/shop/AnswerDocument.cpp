#include "AnswerDocument.h"

#include "JsonRules.h"
#include "common/Error.h"

#include <new>
#include <string_view>

namespace norvan::shop {

AnswerDocument::AnswerDocument(const QByteArray& answer) {
    std::string_view text(answer.constData(), static_cast<std::size_t>(answer.size()));
    // simdjson takes no byte-order mark, which the token reader's parser passes over.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (parser_.allocate(text.size(), kMaxJsonDepth) != simdjson::SUCCESS) throw std::bad_alloc();
    simdjson::dom::element root;
    const simdjson::error_code error = parser_.parse(text.data(), text.size()).get(root);
    if (error == simdjson::DEPTH_ERROR) throw Error(jsonTooDeepMessage());
    if (error == simdjson::SUCCESS) root_ = root;
}

}  // namespace norvan::shop
