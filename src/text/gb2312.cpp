/*
 * Converts between GB2312 byte pairs and code points through one square table, indexed directly
 * one way and searched the other.
 */
#include "text/gb2312.h"

bool in_gb2312_area(unsigned char lead, unsigned char trail) {
    return lead >= gb2312_first && lead <= gb2312_last && trail >= gb2312_first &&
           trail <= gb2312_last;
}

char32_t gb2312_to_unicode(unsigned char lead, unsigned char trail) {
    if (!in_gb2312_area(lead, trail))
        return 0;
    return gb2312_table[(lead - gb2312_first) * gb2312_side + (trail - gb2312_first)];
}

// A search of the whole table: it runs only for the few characters of a
// message.
bool unicode_to_gb2312(char32_t code, unsigned char pair[2]) {
    // 0 means no character, so it must not match an empty cell.
    if (code == 0)
        return false;
    for (int i = 0; i < gb2312_side * gb2312_side; ++i) {
        if (gb2312_table[i] == code) {
            // Reverses the index above: i = gb2312_side + 2 gives lead gb2312_first + 1 and trail
            // gb2312_first + 2.
            pair[0] = static_cast<unsigned char>(gb2312_first + i / gb2312_side);
            pair[1] = static_cast<unsigned char>(gb2312_first + i % gb2312_side);
            return true;
        }
    }
    return false;
}
