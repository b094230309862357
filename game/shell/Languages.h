#pragma once
#include "engine/storage/EnumTraits.h"

// The interface languages. The member name is the column header of the localisation table and
// the value stored in the "Language" preference; the order is the table's column order.
enum class Languages {
    Russian = 0,
    German = 1,
    English = 2,
    Spanish = 3,
    Turkish = 4,
    Portuguese = 5,
    French = 6,
    Polish = 7,
    Italian = 8,
    Romanian = 9,
    Indonesian = 10,
    Chinese = 11,
    Korean = 12,
    Japanese = 13,
    Thai = 14,
};
ENGINE_ENUM_NAMES(Languages, Russian, German, English, Spanish, Turkish, Portuguese, French, Polish,
                  Italian, Romanian, Indonesian, Chinese, Korean, Japanese, Thai)
