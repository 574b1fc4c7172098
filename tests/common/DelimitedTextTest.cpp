/*
 * Checks splitDelimited and firstDelimitedField against one table of semicolon-separated lines.
 * The table fixes quoted fields, doubled quotes inside quotes, empty fields, and blanks that split
 * fields too. It also fixes when a trailing empty field is kept, for example "a ;" gives two
 * fields but "a;b; " gives only two.
 */
#include "common/DelimitedText.h"

#include <gtest/gtest.h>

using norvan::common::firstDelimitedField;
using norvan::common::splitDelimited;

TEST(DelimitedText, SplitsAsTheAccountingFilesNeed) {
    struct Case {
        QString text;
        QStringList fields;
    };
    const Case cases[] = {
        {"a;b;c", {"a", "b", "c"}},
        {"a;b;", {"a", "b", ""}},
        {"a;b; ", {"a", "b"}},
        {"a;;b", {"a", "", "b"}},
        {";a", {"", "a"}},
        {" a ; b ", {"a", "b"}},
        {"a b;c", {"a", "b", "c"}},
        {"a ;", {"a", ""}},
        {"\"x;y\";z", {"x;y", "z"}},
        {"\"a\"\"b\"", {"a\"b"}},
        {"\"ab\"cd;e", {"ab", "cd", "e"}},
        {"\"ab", {"ab"}},
        {"a\"b;c", {"a\"b", "c"}},
        {"", {}},
        {" \t\r\n", {}},
        {"A-9;3;1;0.2;100;;0;\"Red Shirt\"", {"A-9", "3", "1", "0.2", "100", "", "0", "Red Shirt"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitDelimited(c.text), c.fields) << c.text.toStdString();
        // firstDelimitedField must agree with the split's first field; value(0) yields a default
        // QString when the split gives no fields.
        EXPECT_EQ(firstDelimitedField(c.text), c.fields.value(0)) << c.text.toStdString();
    }
}
