#pragma once
// Web addresses the shell opens. They are settings: the defaults live in one table
// (links.cpp) and the app may override any of them at start.
#include <string>

namespace mw {

enum class Link {
  portal,          // the game portal's page behind the splash
  social,          // the social page behind the menu's More button
  utm_source,      // tracking values added to the portal address
  utm_campaign,
  developer,       // the developer's site behind the developer button
};

const std::string& link_setting(Link which);
void set_link_setting(Link which, std::string value);
// Sets the link of that setting name ("portal", "social", "utm_source", "utm_campaign",
// "developer"); false for an unknown name.
bool set_link_setting(const std::string& name, std::string value);
// Back to the defaults of the table.
void reset_link_settings();

// The portal page with its tracking query, as the splash opens it.
std::string portal_splash_address();

}  // namespace mw
