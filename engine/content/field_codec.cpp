/*
 * Reads one JSON value at a time into the plain, enum, record and reference forms a field can
 * take, and reports what does not fit through the DecodeContext. The plain readers write their
 * output only after the whole value has passed. The reference readers share a pattern: null is
 * accepted as no reference, shape and keys are tested, the text is taken out, and the context's
 * RefResolver does the lookup. Object and component references are merely tested while the context
 * is checking; asset and template references go through the same lookup in both modes.
 */
#include "engine/content/field_codec.h"

#include <cmath>

#include "engine/content/content_error.h"
#include "engine/content/content_path.h"
#include "engine/content/type_registry.h"

namespace engine::codec {
namespace {

// Every key of a reference object must be one of `allowed`.
bool CheckKeys(const Json& value, std::initializer_list<std::string_view> allowed,
               DecodeContext& ctx) {
  // Goes on after the first unknown key, so one pass reports each of them: with only "ref"
  // allowed, {"ref": "A", "x": 1, "y": 2} gives two errors.
  bool ok = true;
  for (const auto& item : value.items()) {
    bool known = false;
    for (const auto& key : allowed) known = known || item.key() == key;
    if (!known) {
      auto step = ctx.At(item.key());
      ctx.Error("unexpected key " + Quoted(item.key()) + " in a reference");
      ok = false;
    }
  }
  return ok;
}

// The text at `key`, reported when it is missing or not a string.
const std::string* TextAt(const Json& value, std::string_view key, DecodeContext& ctx) {
  const auto it = value.find(key);
  // A missing key gives null without a message, because "component" is optional; callers that need
  // a key test for it first.
  if (it == value.end()) return nullptr;
  if (!it->is_string()) {
    auto step = ctx.At(key);
    ctx.Error("expected a string, got " + JsonKindName(*it));
    return nullptr;
  }
  // Points into `value`, so the result lasts no longer than that JSON does.
  return it->get_ptr<const std::string*>();
}

// The normal form of a referenced file, or empty with the reason reported.
std::string NormalOrReport(const std::string& file, DecodeContext& ctx) {
  std::string problem;
  std::string normal = NormalizeContentPath(file, problem);
  if (normal.empty()) ctx.Error(problem);
  return normal;
}

}  // namespace

bool ReadBool(const Json& value, DecodeContext& ctx, bool& out) {
  if (!value.is_boolean()) {
    ctx.Error("expected true or false, got " + JsonKindName(value));
    return false;
  }
  out = value.get<bool>();
  return true;
}

// Takes whole numbers in whichever form the JSON holds them. For an int field, 3.0 is read as 3,
// 3.5 is refused as no integer and 3000000000 as out of range.
bool ReadInteger(const Json& value, long long lo, long long hi, DecodeContext& ctx,
                 long long& out) {
  bool inRange = false;
  if (value.is_number_float()) {
    const double d = value.get<double>();
    if (std::trunc(d) != d) {
      ctx.Error("expected an integer, got " + value.dump());
      return false;
    }
    inRange = d >= static_cast<double>(lo) && d <= static_cast<double>(hi);
    if (inRange) out = static_cast<long long>(d);
  } else if (value.is_number_unsigned()) {
    // This case must come before is_number_integer, which is also true for unsigned values. Only
    // the upper bound is compared, so callers must pass a `lo` of zero or less and a `hi` of zero
    // or more, as the limits of a type are.
    const auto u = value.get<unsigned long long>();
    inRange = u <= static_cast<unsigned long long>(hi);
    if (inRange) out = static_cast<long long>(u);
  } else if (value.is_number_integer()) {
    const auto v = value.get<long long>();
    inRange = v >= lo && v <= hi;
    if (inRange) out = v;
  } else {
    ctx.Error("expected an integer, got " + JsonKindName(value));
    return false;
  }
  if (!inRange) {
    ctx.Error(value.dump() + " is out of range (" + std::to_string(lo) + " to " +
              std::to_string(hi) + ")");
  }
  return inRange;
}

bool ReadNumber(const Json& value, DecodeContext& ctx, double& out) {
  if (!value.is_number()) {
    ctx.Error("expected a number, got " + JsonKindName(value));
    return false;
  }
  out = value.get<double>();
  return true;
}

bool ReadString(const Json& value, DecodeContext& ctx, std::string& out) {
  if (!value.is_string()) {
    ctx.Error("expected a string, got " + JsonKindName(value));
    return false;
  }
  out = value.get<std::string>();
  return true;
}

// Tests the length and then the elements before writing, so a bad element cannot leave `out` half
// filled. `out` must have room for `count` floats.
bool ReadFloats(const Json& value, std::size_t count, DecodeContext& ctx, float* out) {
  bool ok = value.is_array() && value.size() == count;
  for (std::size_t i = 0; ok && i < count; ++i) ok = value[i].is_number();
  if (!ok) {
    ctx.Error("expected an array of " + std::to_string(count) + " numbers, got " +
              (value.is_array() ? value.dump() : JsonKindName(value)));
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) out[i] = value[i].get<float>();
  return true;
}

bool ReadColor(const Json& value, DecodeContext& ctx, Color& out) {
  if (value.is_string()) {
    // Text that names no colour falls through to the shared error at the end, as does an array
    // with a bad element.
    if (auto color = Color::FromHtmlString(value.get<std::string>())) {
      out = *color;
      return true;
    }
  } else if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    // Alpha starts at 1, so [1, 0.5, 0] gives an opaque (1, 0.5, 0, 1).
    float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
      ok = ok && value[i].is_number();
      if (ok) v[i] = value[i].get<float>();
    }
    if (ok) {
      out = Color(v[0], v[1], v[2], v[3]);
      return true;
    }
  }
  ctx.Error("expected a colour (\"#RRGGBB\", \"#RRGGBBAA\", a colour name or [r, g, b, a]), got " +
            (value.is_string() ? Quoted(value.get<std::string>()) : JsonKindName(value)));
  return false;
}

bool ReadEnum(const Json& value, std::type_index type, const std::string& typeName,
              DecodeContext& ctx, long long& out) {
  const EnumEntry* entry = ctx.FindEnum(type);
  if (entry == nullptr) {
    ctx.Error("enumeration " + typeName + " is not registered");
    return false;
  }
  std::string names;
  for (const auto& [name, number] : entry->values) {
    // Text is compared with names only, so "1" does not match the value numbered 1, while a bare 1
    // does.
    if ((value.is_string() && value.get<std::string>() == name) ||
        (value.is_number_integer() && value.get<long long>() == number)) {
      out = number;
      return true;
    }
    // Gathers the names passed over; when the loop ends without a match the list is complete and
    // goes into the message.
    names += names.empty() ? name : ", " + name;
  }
  ctx.Error((value.is_string() ? Quoted(value.get<std::string>()) : value.dump()) +
            " is not a value of " + entry->name + " (" + names + ")");
  return false;
}

// A null `target` is passed on, so the fields are checked without being stored. Otherwise it must
// point at an object of the very type `type` describes, as the pointer carries no type of its own.
void ReadRecord(const Json& value, std::type_index type, const std::string& typeName, void* target,
                DecodeContext& ctx) {
  const TypeEntry* entry = ctx.FindRecord(type);
  if (entry == nullptr) {
    ctx.Error("type " + typeName + " is not registered");
    return;
  }
  ctx.DecodeFields(*entry, value, target);
}

GameObject* ReadObjectRef(const Json& value, DecodeContext& ctx) {
  if (value.is_null()) return nullptr;
  if (!value.is_object() || !value.contains("ref")) {
    ctx.Error("expected a reference {\"ref\": \"path/to/object\"}, got " + JsonKindName(value));
    return nullptr;
  }
  // The keys and the text are both examined before either failure returns, so one pass reports the
  // problems of both.
  const bool keysOk = CheckKeys(value, {"ref"}, ctx);
  const std::string* path = TextAt(value, "ref", ctx);
  if (!keysOk || path == nullptr) return nullptr;
  if (ctx.Checking()) {
    ctx.Refs().CheckObject(*path, ctx);
    return nullptr;
  }
  return ctx.Refs().FindObject(*path, ctx);
}

Component* ReadComponentRef(const Json& value, const ComponentTest& test, DecodeContext& ctx) {
  if (value.is_null()) return nullptr;
  if (!value.is_object() || !value.contains("ref")) {
    ctx.Error("expected a reference {\"ref\": \"path/to/object\", \"component\": \"" +
              test.typeName + "\"}, got " + JsonKindName(value));
    return nullptr;
  }
  const bool keysOk = CheckKeys(value, {"ref", "component"}, ctx);
  const std::string* path = TextAt(value, "ref", ctx);
  const std::string* type = TextAt(value, "component", ctx);
  // A null `type` is fine when the key is absent. When the key is there, null means it was not a
  // string, which TextAt has reported.
  if (!keysOk || path == nullptr || (type == nullptr && value.contains("component"))) {
    return nullptr;
  }
  // An empty name tells the resolver that the content asks for no particular class, so only `test`
  // limits what it finds.
  const std::string_view typeName = type != nullptr ? std::string_view(*type) : std::string_view{};
  if (ctx.Checking()) {
    ctx.Refs().CheckComponent(*path, typeName, test, ctx);
    return nullptr;
  }
  return ctx.Refs().FindComponent(*path, typeName, test, ctx);
}

Asset* ReadAssetRef(const Json& value, DecodeContext& ctx) {
  if (value.is_null()) return nullptr;
  // The two are equal when both keys are present or both are missing, so exactly one of them must
  // be given.
  if (!value.is_object() || value.contains("asset") == value.contains("guid")) {
    ctx.Error(
        "expected a reference {\"asset\": \"path/to/file.json\"} or {\"guid\": \"...\"}, got " +
        JsonKindName(value));
    return nullptr;
  }
  const bool keysOk = CheckKeys(value, {"asset", "guid"}, ctx);
  if (value.contains("guid")) {
    const std::string* guid = TextAt(value, "guid", ctx);
    if (!keysOk || guid == nullptr) return nullptr;
    return ctx.Refs().FindAssetByGuid(*guid, ctx);
  }
  const std::string* file = TextAt(value, "asset", ctx);
  if (!keysOk || file == nullptr) return nullptr;
  const std::string normal = NormalOrReport(*file, ctx);
  // The lookup gets the normal form, so different spellings of a path that normalize alike find
  // the same asset.
  return normal.empty() ? nullptr : ctx.Refs().FindAsset(normal, ctx);
}

Template* ReadTemplateRef(const Json& value, DecodeContext& ctx) {
  if (value.is_null()) return nullptr;
  if (!value.is_object() || !value.contains("template")) {
    ctx.Error("expected a reference {\"template\": \"path/to/file.json\"}, got " +
              JsonKindName(value));
    return nullptr;
  }
  const bool keysOk = CheckKeys(value, {"template"}, ctx);
  const std::string* file = TextAt(value, "template", ctx);
  if (!keysOk || file == nullptr) return nullptr;
  const std::string normal = NormalOrReport(*file, ctx);
  return normal.empty() ? nullptr : ctx.Refs().FindTemplate(normal, ctx);
}

void WrongAssetType(const Asset& asset, const std::string& wanted, DecodeContext& ctx) {
  // typeid on the reference gives the asset's actual class, not Asset, so the message names what
  // was really found.
  ctx.Error("asset " + Quoted(asset.Name()) + " is a " + ShortTypeName(typeid(asset)) + ", not a " +
            wanted);
}

}  // namespace engine::codec
