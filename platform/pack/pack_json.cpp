/*
 * Turns the bytes of a JSON document into a value tree and hands out its members after type and
 * range checks. parse() builds the tree. find() is the one lookup behind both the need_ and the
 * opt_ functions, and the as_ functions then check what it found. A failed check throws through
 * Where::fail(), while parse() builds its own messages because it has just a file name. References
 * and pointers handed out point into the caller's tree, which must outlive them; the empty array
 * of opt_array() is the exception.
 */
#include "platform/pack/pack_json.h"

#include <cmath>

#include "platform/pack/asset_pack_loader.h"
#include "platform/services/num.h"

namespace mw::pack_json {
namespace {

constexpr int max_depth = 64;

std::string in_quotes(std::string_view s) { return "'" + std::string(s) + "'"; }

std::string range_text(double lo, double hi) { return num_to_text(lo) + ".." + num_to_text(hi); }

// The name under which `key` is present in `object` (for messages in the file's own style).
std::string_view present_name(const Json& object, Key key) {
  // Prefers the long name when both are present, as find() does, so a message names the member
  // that was really read.
  return key.shrt.empty() || object.contains(key.lng) ? key.lng : key.shrt;
}

// The value as short text for a message, cut so that a hostile value cannot flood it.
std::string shown(const Json& v) {
  // Arrays and objects appear by type name alone, since dumping one would write out its whole
  // subtree. A 45-byte dump comes back as 40 bytes plus the dots.
  std::string s = v.is_string() || v.is_number() || v.is_boolean() || v.is_null() ? v.dump() : v.type_name();
  return s.size() > 40 ? s.substr(0, 40) + "..." : s;
}

bool as_bool(const Where& w, const Json& v, std::string_view what) {
  if (!v.is_boolean()) w.fail(in_quotes(what) + " must be true or false, got " + shown(v));
  return v.get<bool>();
}

}  // namespace

Where Where::at(const std::string& more) const {
  // Returns a copy and leaves this one unchanged, so a loop can derive a place for each element
  // from one parent.
  return {file, symbol, detail.empty() ? more : detail + ", " + more};
}

void Where::fail(const std::string& what) const {
  std::string msg = file;
  if (!symbol.empty()) msg += ": symbol " + in_quotes(symbol);
  // The detail follows the symbol after a comma, or the file after a colon when there is no
  // symbol: "a.json: frame 3: ..." against "a.json: symbol 'walk', frame 3: ...".
  if (!detail.empty()) msg += (symbol.empty() ? ": " : ", ") + detail;
  throw AssetPackError(msg + ": " + what);
}

Json parse(const std::string& file, std::string_view bytes) {
  Json::parser_callback_t limit_depth = [&file](int depth, Json::parse_event_t, Json&) {
    // Checked during the parse, so a document nested too deeply stops there instead of being built
    // in full first.
    if (depth > max_depth)
      throw AssetPackError(file + ": bad JSON: nested deeper than " + std::to_string(max_depth) + " levels");
    // True keeps the value; false would silently drop it from the tree.
    return true;
  };
  try {
    return Json::parse(bytes.begin(), bytes.end(), limit_depth);
  } catch (const Json::exception& e) {
    throw AssetPackError(file + ": bad JSON: " + e.what());
  }
}

const Json* find(const Where& w, const Json& object, Key key) {
  // Without this check a lookup in an array or a string would just find nothing, and a wrong type
  // would pass for an absent member.
  if (!object.is_object()) w.fail("expected an object, got " + std::string(object.type_name()));
  // A member whose value is null still counts as present, so an opt_ function rejects it by type
  // rather than using the fallback.
  if (auto it = object.find(key.lng); it != object.end()) return &*it;
  if (!key.shrt.empty())
    if (auto it = object.find(key.shrt); it != object.end()) return &*it;
  return nullptr;
}

const Json& need(const Where& w, const Json& object, Key key) {
  if (const Json* v = find(w, object, key)) return *v;
  w.fail("missing " + in_quotes(key.lng) + (key.shrt.empty() ? "" : " (" + std::string(key.shrt) + ")"));
}

std::string need_text(const Where& w, const Json& object, Key key) {
  return as_text(w, need(w, object, key), present_name(object, key));
}

int need_int(const Where& w, const Json& object, Key key, int lo, int hi) {
  return as_int(w, need(w, object, key), present_name(object, key), lo, hi);
}

double need_number(const Where& w, const Json& object, Key key, double lo, double hi) {
  return as_number(w, need(w, object, key), present_name(object, key), lo, hi);
}

const Json& as_object(const Where& w, const Json& v, std::string_view what) {
  if (!v.is_object()) w.fail(in_quotes(what) + " must be an object, got " + shown(v));
  return v;
}

const Json& as_array(const Where& w, const Json& v, std::string_view what) {
  if (!v.is_array()) w.fail(in_quotes(what) + " must be an array, got " + shown(v));
  return v;
}

std::string as_text(const Where& w, const Json& v, std::string_view what) {
  if (!v.is_string()) w.fail(in_quotes(what) + " must be a string, got " + shown(v));
  return v.get<std::string>();
}

double as_number(const Where& w, const Json& v, std::string_view what, double lo, double hi) {
  if (!v.is_number()) w.fail(in_quotes(what) + " must be a number, got " + shown(v));
  double d = v.get<double>();
  // Both bounds are allowed values. NaN compares false with either bound, so the finite test has
  // to catch it.
  if (!std::isfinite(d) || d < lo || d > hi)
    w.fail(in_quotes(what) + " must be in " + range_text(lo, hi) + ", got " + shown(v));
  return d;
}

int as_int(const Where& w, const Json& v, std::string_view what, int lo, int hi) {
  double d = as_number(w, v, what, lo, hi);
  // 3.0 passes as 3 and 3.5 fails. The range check has already run, so the cast below cannot
  // overflow an int.
  if (std::trunc(d) != d) w.fail(in_quotes(what) + " must be a whole number, got " + shown(v));
  return static_cast<int>(d);
}

const Json& opt_array(const Where& w, const Json& object, Key key) {
  // Static, because the function returns a reference that must stay valid after the call.
  static const Json empty = Json::array();
  const Json* v = find(w, object, key);
  return v ? as_array(w, *v, present_name(object, key)) : empty;
}

std::string opt_text(const Where& w, const Json& object, Key key, std::string fallback) {
  const Json* v = find(w, object, key);
  return v ? as_text(w, *v, present_name(object, key)) : fallback;
}

bool opt_bool(const Where& w, const Json& object, Key key, bool fallback) {
  const Json* v = find(w, object, key);
  return v ? as_bool(w, *v, present_name(object, key)) : fallback;
}

double opt_number(const Where& w, const Json& object, Key key, double fallback, double lo, double hi) {
  const Json* v = find(w, object, key);
  // The fallback is returned as given, without the range check, so a caller may pass one outside
  // lo..hi.
  return v ? as_number(w, *v, present_name(object, key), lo, hi) : fallback;
}

int opt_int(const Where& w, const Json& object, Key key, int fallback, int lo, int hi) {
  const Json* v = find(w, object, key);
  return v ? as_int(w, *v, present_name(object, key), lo, hi) : fallback;
}

}  // namespace mw::pack_json
