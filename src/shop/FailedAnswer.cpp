/*
 * Turns a failed answer's status and body into a FailedAnswer. The body is parsed as JSON, and
 * only an object root is handed to wooCommerceError for its code and message. The message then
 * passes through decodeHtmlEntities, which scans for "&" and asks referencedText for the one
 * character the name before the next ";" stands for. Any reference it cannot map is kept as
 * written.
 */
#include "FailedAnswer.h"

#include "AnswerDocument.h"
#include "WooCommerceError.h"
#include "common/Error.h"

namespace norvan::shop {

namespace {

// The character a reference such as "lt", "#039" or "#x27" stands for; empty when none.
QString referencedText(QStringView reference) {
    // Only these five names are known; any other named reference, such as "nbsp", comes back empty
    // and is kept as written.
    static constexpr std::pair<QStringView, char16_t> kNamed[] = {
        {u"lt", u'<'}, {u"gt", u'>'}, {u"amp", u'&'}, {u"quot", u'"'}, {u"apos", u'\''}};
    if (!reference.startsWith(u'#')) {
        for (const auto& [name, character] : kNamed)
            if (reference == name) return QString(QChar(character));
        return {};
    }
    bool ok = false;
    const uint code = reference.startsWith(u"#x", Qt::CaseInsensitive)
                          ? reference.mid(2).toUInt(&ok, 16)
                          : reference.mid(1).toUInt(&ok, 10);
    // Zero, values past the Unicode range and surrogate code points map to nothing, so "&#xD800;"
    // stays as it is.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    const auto character = static_cast<char32_t>(code);
    return QString::fromUcs4(&character, 1);
}

}  // namespace

FailedAnswer readFailedAnswer(long status, const QByteArray& body) {
    FailedAnswer answer;
    try {
        const AnswerDocument document(body);
        simdjson::dom::object error;
        if (document.root() && document.root()->get(error) == simdjson::SUCCESS)
            answer = wooCommerceError(error);
    } catch (const Error&) {
        // nested too deeply to be one
    }
    // The status is kept even when the body is not JSON or nests too deeply; code and message then
    // stay as a default FailedAnswer has them.
    return {.status = status, .code = answer.code, .message = decodeHtmlEntities(answer.message)};
}

QString decodeHtmlEntities(const QString& text) {
    // The longest reference decoded, "#x10FFFF", and its ";".
    constexpr qsizetype kLongestReference = 9;
    if (!text.contains(u'&')) return text;
    QString decoded;
    decoded.reserve(text.size());
    qsizetype from = 0;
    for (qsizetype amp = text.indexOf(u'&'); amp >= 0; amp = text.indexOf(u'&', from)) {
        decoded += QStringView(text).mid(from, amp - from);
        // Looks at most 9 characters past the "&". With "&amp;lt;", the semicolon is at 3, "amp"
        // gives "&", and from moves to 5, so the result is "&lt;": a text is decoded only once.
        const QStringView rest = QStringView(text).mid(amp + 1, kLongestReference);
        const qsizetype semicolon = rest.indexOf(u';');
        // The test semicolon > 0 needs a non-empty name, so "&;" is left alone.
        const QString character = semicolon > 0 ? referencedText(rest.left(semicolon)) : QString();
        decoded += character.isEmpty() ? QStringLiteral("&") : character;
        // On no match only the "&" is consumed, so a later "&" inside the looked-at window is
        // still examined.
        from = character.isEmpty() ? amp + 1 : amp + 1 + semicolon + 1;
    }
    decoded += QStringView(text).mid(from);
    return decoded;
}

}  // namespace norvan::shop
