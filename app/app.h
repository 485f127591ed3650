// The program: flags, backend choice, the loop.
#pragma once

namespace sp {

int RunApp(int argc, char** argv);

}  // namespace sp
