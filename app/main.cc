// sandpiper: the game in a window, or headless with the driver.
#include "app/app.h"

int main(int argc, char** argv) {
  return sp::RunApp(argc, argv);
}
