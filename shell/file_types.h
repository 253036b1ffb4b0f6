#pragma once

#include "platform/file_types.h"

#include <memory>
#include <vector>

// The program's file types: the one type "special/any", which stands for
// files of any kind.
namespace FileTypes {

// The any-file type; empty until build() has run.
std::shared_ptr<platform::FileType> SpecialAny();

// Every file type of the program. Raises NilObjectException before the
// list's initialiser has run.
const std::vector<std::shared_ptr<platform::FileType>>& allFileTypes();

// Builds the set and registers "special/any"; needs initialiseAllFileTypes()
// to have run, and raises NilObjectException otherwise.
void build();

// Start-up initialisers: the empty list of types, and the empty any-file
// variable. Both let their value go when the finalisers run.
void initialiseAllFileTypes();
void initialiseSpecialAny();

} // namespace FileTypes
