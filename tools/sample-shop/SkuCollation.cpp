#include "SkuCollation.h"

#include "AsciiText.h"

namespace norvan::sampleshop {

namespace {

// UTF-8 of U+0660-U+0669 is D9 A0-A9, of U+06F0-U+06F9 is DB B0-B9.
constexpr unsigned char kArabicIndicLead = 0xD9;
constexpr unsigned char kArabicIndicZero = 0xA0;
constexpr unsigned char kPersianLead = 0xDB;
constexpr unsigned char kPersianZero = 0xB0;

// The ASCII digit the two bytes spell, or '\0' when they spell none.
char asciiDigit(char first, char second) {
    const auto lead = static_cast<unsigned char>(first);
    const auto trail = static_cast<unsigned char>(second);
    const unsigned char zero = lead == kArabicIndicLead ? kArabicIndicZero
                               : lead == kPersianLead   ? kPersianZero
                                                        : 0;
    if (zero == 0 || trail < zero || trail > zero + 9) return '\0';
    return static_cast<char>('0' + (trail - zero));
}

}  // namespace

std::string skuCollationKey(std::string_view sku) {
    std::string key;
    key.reserve(sku.size());
    for (std::size_t i = 0; i < sku.size(); ++i) {
        const char digit = i + 1 < sku.size() ? asciiDigit(sku[i], sku[i + 1]) : '\0';
        if (digit != '\0') {
            key += digit;
            ++i;
        } else {
            key += sku[i];
        }
    }
    return lowerAscii(std::move(key));
}

}  // namespace norvan::sampleshop
