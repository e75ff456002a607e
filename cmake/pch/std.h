#pragma once
// The standard headers most files include, precompiled once for every target: C++20's
// <algorithm> (with the ranges) and <functional> alone cost about a second a file.
//
// Nothing here may bring in <string> or its char_traits (so not <string_view> either):
// precompiled, g++ 12 no longer treats the string's inline code as a system header's and
// reports its well-known false -Warray-bounds in our files.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>
