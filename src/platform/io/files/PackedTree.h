#pragma once

#include <string>
#include <string_view>

#include "platform/core/json/JsonTree.h"

namespace miravo {

// A compact binary form of a JSON tree that names the type it holds, so that a reader can tell a
// file of another type, or of another kind, from its own:
//
//   "MRVT" 1            magic and version
//   text                the type's name
//   value               one of
//     0 | 1 | 2           null, false, true
//     3 zigzag-varint     an integer
//     4 double            any other number, 8 bytes little-endian
//     5 text              varint length and UTF-8 bytes
//     6 varint value*     an array
//     7 varint (text value)*  an object, its members in order
//
// Any thread may call these.

std::string PackTree(const JsonTree& tree, std::string_view typeName);

/// Throws `InvalidDataError` when the bytes are not a packed tree of that type, or are cut short.
JsonTree UnpackTree(std::string_view bytes, std::string_view typeName);

}  // namespace miravo
