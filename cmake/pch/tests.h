#pragma once
// What the test files include, precompiled once for every test executable: GoogleTest and the
// JSON library (about three seconds a file each) over the standard headers. These bring in
// <string>, so the tests build without g++ 12's false bounds warnings (see CMakeLists.txt).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "cmake/pch/std.h"
