#pragma once

#include <string_view>

/// The application's version text, such as "1.0.0".
std::string_view ApplicationVersion();
