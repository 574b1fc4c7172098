/*
 * Scans a line once with an index: readField moves it past one field, quoted or not, and
 * skipBlanks steps over the blanks around fields and delimiters. firstDelimitedField uses the same
 * reader for the first field alone.
 */
#include "DelimitedText.h"

namespace norvan::common {

namespace {

bool isBlank(QChar c) {
    return c.unicode() >= 0x0001 && c.unicode() <= 0x0020;
}

void skipBlanks(const QString& text, qsizetype& i) {
    while (i < text.size() && isBlank(text[i])) ++i;
}

// The field that starts at i, which is left after it.
QString readField(const QString& text, qsizetype& i, QChar delimiter) {
    const qsizetype n = text.size();
    if (text[i] != u'"') {
        const qsizetype start = i;
        while (i < n && !isBlank(text[i]) && text[i] != delimiter) ++i;
        return text.mid(start, i - start);
    }
    QString field;
    ++i;
    while (i < n) {
        if (text[i] == u'"') {
            if (i + 1 < n && text[i + 1] == u'"') {
                field += u'"';
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        field += text[i++];
    }
    return field;
}

}  // namespace

QStringList splitDelimited(const QString& text, QChar delimiter) {
    QStringList fields;
    const qsizetype n = text.size();
    qsizetype i = 0;
    skipBlanks(text, i);
    while (i < n) {
        fields.append(readField(text, i, delimiter));
        skipBlanks(text, i);
        if (i < n && text[i] == delimiter) {
            // "a;" reads a, then finds the delimiter as the last character and adds an empty
            // field, giving [a, ""]; in "a;b" the b is read on the next pass instead.
            if (i == n - 1) fields.append(QString());
            ++i;
            skipBlanks(text, i);
        }
    }
    return fields;
}

QString firstDelimitedField(const QString& text, QChar delimiter) {
    qsizetype i = 0;
    skipBlanks(text, i);
    return i < text.size() ? readField(text, i, delimiter) : QString();
}

}  // namespace norvan::common
