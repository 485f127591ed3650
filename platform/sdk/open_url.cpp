// OpenUrl: the scheme gate, the device's opener and the effect.
#include "platform/sdk/open_url.h"

#include <string>
#include <utility>

#include "engine/runtime.h"

namespace sp {
namespace {

// Lets an address out only after its scheme passes and the device's browser accepts it, with the
// opener and the on/off switch kept in one shared static that the setter and the driver command
// change.
struct Browser {
  UrlOpener opener;
  bool present = true;  // "sdk browser off" takes it away
};

Browser& TheBrowser() {
  static Browser browser;
  return browser;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  for (std::string_view scheme : {"http://", "https://", "market://"})
    if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) return true;
  return false;
}

bool OpenUrl(std::string_view url) {
  const std::string address(url);
  if (!IsOpenableUrl(url)) {
    Log("OpenUrl refused \"" + address + "\": only http, https and market addresses open");
    return false;
  }
  const Browser& browser = TheBrowser();
  // An absent browser fails without the opener being called; with no opener set, the address
  // counts as opened.
  if (!browser.present || (browser.opener && !browser.opener(address))) {
    TellPlayer("The page could not be opened: " + address);
    return false;
  }
  EmitEffect({"open_url", {{"url", address}}});
  return true;
}

void SetUrlOpener(UrlOpener opener) {
  TheBrowser().opener = std::move(opener);
}

void InstallBrowserCommand() {
  // Only the switch is reset; an opener set earlier stays.
  TheBrowser().present = true;
  RegisterDriverCommand("sdk browser", [](const std::string& state) -> std::string {
    if (state != "on" && state != "off")
      return "sdk browser needs on or off, got \"" + state + "\"";
    TheBrowser().present = state == "on";
    return "";
  });
}

}  // namespace sp
