// The K773x property table: one section, for the K7739D (model code 150). The kit reads it when
// it lists the devices of a model, at start-up and when it sets up the capability set.
#include "model/k773xdrv.h"

#include "platform/k773xid.h"

namespace {

// A numeric entry carries its value in the second field and no text, and its key goes in
// unflagged: N(1004, 15) becomes {1004, 15, nullptr}.
constexpr SDKDefEntryC N(int32_t lKey, int32_t lValue) { return {lKey, lValue, nullptr}; }
// The SDK_DEF_TEXT bit in the key is what tells a text entry from a numeric one, and the number
// field is then 0. T(3104, "1") therefore stores the text "1", not the number 1. Only the pointer
// is kept, so the text must live as long as the table; string literals and static constants do.
constexpr SDKDefEntryC T(int32_t lKey, const char* lpszText) { return {lKey | SDK_DEF_TEXT, 0, lpszText}; }

// clang-format off
constexpr SDKDefEntryC kK773xTable[] = {
    {SDK_DEF_SECTION, 150, nullptr},
    N(13200, 0), N(1001, 1), N(1004, 15), N(1002, 1), N(1003, 0), N(1008, 0), N(1007, 200), N(1000, 1),
    N(5004, 300), N(5002, 400), N(5001, 50), N(5010, 200), N(5003, 1), N(5000, 0),
    N(8004, 200), N(8002, 1200), N(8001, 100), N(8010, 200), N(8003, 100), N(8000, 2),
    N(4005, 1), N(4001, 150), N(4003, 106), N(4000, 255), N(4002, 128), N(3303, 0),
    N(1205, 128), N(1201, 1), N(1204, 1), N(1202, 1), N(1203, 1), N(1206, 1), N(1208, 0), N(1207, 200), N(1200, 0),
    N(7004, 300), N(7002, 400), N(7001, 50), N(7010, 200), N(7003, 1), N(7000, 0),
    N(10004, 200), N(10002, 1200), N(10001, 100), N(10010, 200), N(10003, 100), N(10000, 2),
    N(4101, 0), N(4100, 255),
    N(12000, k773x::kMatchLength), N(12004, 25000), N(12003, 1000),
    T(12002, k773x::kMatchMask), T(12001, k773x::kInquiryHex),
    T(1050, "None"), T(1051, "Pattern 1"), T(1052, "Pattern 2"), T(1053, "Pattern 3"), T(1054, "Pattern 4"),
    T(1055, "Error Diffusion"), T(1056, "User Download"),
    N(11101, 1000), N(11104, 10), N(11103, 30), N(11102, 1), N(3301, 1),
    N(1105, 128), N(1101, 0), N(1104, 1), N(1102, 1), N(1103, 0), N(1108, 0), N(1107, 200), N(1100, 1),
    N(6004, 200), N(6002, 400), N(6001, 50), N(6010, 200), N(6003, 1), N(6000, 1),
    N(9004, 200), N(9002, 1200), N(9001, 100), N(9010, 200), N(9003, 100), N(9000, 2),
    N(13100, 0), N(13500, 0), N(14000, 1), T(14001, "Sales and service"),
    T(3106, "17.28"), N(3107, 0), T(3102, "12.16"), N(3103, 0), T(3104, "1"), N(3105, 0), T(3100, "1"), N(3101, 0),
    N(3300, 1), N(3302, 1),
    T(3001, "A3 - 297 x 420 mm,29.7cm,42.0cm"),
    T(3002, "A4 - 210 x 297 mm,21.0cm,29.7cm"),
    T(3003, "A5 - 148 x 210 mm,14.8cm,21.0cm"),
    T(3004, "A6 - 105 x 148 mm,10.5cm,14.8cm"),
    T(3005, "B4 (ISO) - 250 x 353 mm,25.0cm,35.3cm"),
    T(3006, "B4 (JIS) - 257 x 364 mm,25.7cm,36.4cm"),
    T(3007, "B5 (ISO) - 176 x 250 mm,17.6cm,25.0cm"),
    T(3008, "B5 (JIS) - 182 x 257 mm,18.2cm,25.7cm"),
    T(3009, "B6 (ISO) - 125 x 176 mm,12.5cm,17.6cm"),
    T(3010, "B6 (JIS) - 128 x 182 mm,12.8cm,18.2cm"),
    T(3011, "Double Letter - 11 x 17 in,11in,17in"),
    T(3012, "Legal - 8.5 x 14 in,8.5in, 14in"),
    T(3013, "Letter - 8.5 x 11 in,8.5in, 11in"),
    T(3000, "Letter - 8.5 x 11 in,8.5in, 11in"),
    N(13300, 0), N(11100, 1268), N(13002, 0), N(13000, 1), N(13001, 1), N(11001, 32768), N(11000, 5),
    N(3203, 1), N(3200, 1), N(3202, 1), N(3201, -2), N(999, 32767),
    {SDK_DEF_END, 0, nullptr},
};
// clang-format on

static_assert(std::size(kK773xTable) == 1 + 126 + 1, "the section start, 126 properties and the end");

}  // namespace

// The span points straight into the constant table, so nothing is copied and it stays valid for
// the whole run. It covers all 128 entries: the section start with model code 150 comes first and
// SDK_DEF_END last, so a reader must expect both markers among the properties. Adding or removing
// a property also means changing the 126 in the assertion above, or the build stops.
std::span<const SDKDefEntryC> K773xModelTable() { return kK773xTable; }
