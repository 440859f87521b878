// The check shared by the fuzz targets of the three list importers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "library/IdiomList.h"

namespace fuzz {

/// Imports the input as a list in `format` and checks what the importer promises: a list it
/// cannot read yields nothing else; every idiom it yields has a word and an explanation,
/// texts with a GBK form that shows as it is stored, no control character a record cannot
/// keep, no white space at either end, CR LF line breaks only, and a record that comes back
/// unchanged from the library's encoding.
void CheckImport(const std::uint8_t* data, std::size_t size, ListFormat format);

}  // namespace fuzz
