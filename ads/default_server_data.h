// The built-in configuration text, compiled in from
// ads/resources/default_server_data.txt (see the README beside it).
#pragma once

#include <string_view>

namespace sp {

std::string_view DefaultServerData();

}  // namespace sp
