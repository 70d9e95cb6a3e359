/*
 * Tracks the position inside one content file while it is checked or read, and files each problem
 * under that position. Step objects push and pop path segments, Error joins the current ones into
 * the report, and field decoding and type lookups are passed on to the registry with this context.
 */
#include "engine/content/decode_context.h"

#include <stdexcept>
#include <utility>

#include "engine/content/type_registry.h"

namespace engine {

std::string JsonKindName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    default:
      return "an unexpected value";
  }
}

DecodeContext::DecodeContext(const TypeRegistry& registry, std::vector<ContentError>& errors,
                             std::string file, Mode mode, RefResolver* refs)
    : registry_(registry), errors_(errors), file_(std::move(file)), mode_(mode), refs_(refs) {}

RefResolver& DecodeContext::Refs() const {
  if (refs_ == nullptr) throw std::logic_error("No reference resolver for " + file_);
  return *refs_;
}

// The error list belongs to the caller and may already hold entries, while the count covers only
// problems reported through this context.
void DecodeContext::Error(std::string problem) {
  ++errorCount_;
  errors_.push_back(ContentError{file_, Path(), std::move(problem)});
}

std::string DecodeContext::Path() const {
  std::string out;
  for (const auto& segment : path_) {
    if (!out.empty()) out += '/';
    out += segment;
  }
  return out;
}

// Steps must end in reverse order of creation, since each one puts back the path it found. With
// the path at objects/0, a step to "name" records depth 2, gives objects/0/name, and cuts back to
// 2 segments when destroyed.
DecodeContext::Step::Step(DecodeContext& ctx, std::vector<std::string> segments, bool replace)
    : ctx_(ctx), depth_(ctx.path_.size()), replace_(replace) {
  // A replaced path can't be restored by cutting it to a length, so the old one is kept whole.
  if (replace_) saved_ = std::exchange(ctx_.path_, {});
  for (auto& s : segments) ctx_.path_.push_back(std::move(s));
}

DecodeContext::Step::~Step() {
  if (replace_) {
    ctx_.path_ = std::move(saved_);
  } else {
    ctx_.path_.resize(depth_);
  }
}

void DecodeContext::DecodeFields(const TypeEntry& entry, const Json& object, void* target,
                                 std::initializer_list<std::string_view> reserved, Fields fields) {
  // The context passes itself along, so problems found in the fields land under the current path.
  registry_.DecodeFields(entry, object, target, *this, reserved, fields == Fields::kPartial);
}

const EnumEntry* DecodeContext::FindEnum(std::type_index type) const {
  return registry_.FindEnum(type);
}

const TypeEntry* DecodeContext::FindRecord(std::type_index type) const {
  return registry_.FindByType(type);
}

}  // namespace engine
