#pragma once
// Checked reading of the JSON documents of an asset pack. Every access checks type and range;
// every failure throws AssetPackError with "<file>: symbol '<name>', <detail>: <what>".
// Members can have two names (the long and the short key style of the atlas export).
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace mw::pack_json {

using Json = nlohmann::json;

// A member name in the long and the short key style; `shrt` empty when there is only one.
struct Key {
  std::string_view lng;
  std::string_view shrt = {};
};

// Where a value sits, for messages.
struct Where {
  std::string file;
  std::string symbol;  // may be empty
  std::string detail;  // may be empty: "layer 'x', frame index 3"

  Where at(const std::string& more) const;
  [[noreturn]] void fail(const std::string& what) const;
};

// Parses a whole document. Bad JSON fails with the parser's line and column; nesting deeper
// than 64 levels fails too.
Json parse(const std::string& file, std::string_view bytes);

// The member of `object` under either name, or nullptr. `object` must be a JSON object.
const Json* find(const Where& w, const Json& object, Key key);
const Json& need(const Where& w, const Json& object, Key key);
// Required members, checked like the as_ functions below.
std::string need_text(const Where& w, const Json& object, Key key);
int need_int(const Where& w, const Json& object, Key key, int lo, int hi);
double need_number(const Where& w, const Json& object, Key key, double lo, double hi);

const Json& as_object(const Where& w, const Json& v, std::string_view what);
const Json& as_array(const Where& w, const Json& v, std::string_view what);
std::string as_text(const Where& w, const Json& v, std::string_view what);
double as_number(const Where& w, const Json& v, std::string_view what, double lo, double hi);
int as_int(const Where& w, const Json& v, std::string_view what, int lo, int hi);

// Optional members: the default when absent, checked like the above when present.
const Json& opt_array(const Where& w, const Json& object, Key key);  // empty array when absent
std::string opt_text(const Where& w, const Json& object, Key key, std::string fallback);
bool opt_bool(const Where& w, const Json& object, Key key, bool fallback);
double opt_number(const Where& w, const Json& object, Key key, double fallback, double lo, double hi);
int opt_int(const Where& w, const Json& object, Key key, int fallback, int lo, int hi);

}  // namespace mw::pack_json
