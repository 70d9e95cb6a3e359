#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/content_json.h"
#include "engine/content/object_outline.h"
#include "engine/content/type_entry.h"

namespace engine {

class RefResolver;
class TypeRegistry;

// The state of checking or reading one file: where in the file we are, where problems
// go, and how references are found. Checking walks the same code as reading with no
// target objects, so that the two can never disagree.
class DecodeContext {
 public:
  enum class Mode { kCheck, kRead };

  DecodeContext(const TypeRegistry& registry, std::vector<ContentError>& errors, std::string file,
                Mode mode, RefResolver* refs);

  bool Checking() const { return mode_ == Mode::kCheck; }
  const TypeRegistry& Registry() const { return registry_; }
  // Throws std::logic_error when the context was made without a resolver.
  RefResolver& Refs() const;
  const std::string& File() const { return file_; }

  // Reports a problem at the current path.
  void Error(std::string problem);
  std::size_t ErrorCount() const { return errorCount_; }
  std::string Path() const;

  // Steps into a key or an index for as long as it lives.
  class [[nodiscard]] Step {
   public:
    Step(DecodeContext& ctx, std::vector<std::string> segments, bool replace);
    ~Step();
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    DecodeContext& ctx_;
    std::size_t depth_;
    bool replace_;
    std::vector<std::string> saved_;
  };
  Step At(std::string_view key) { return Step(*this, {std::string(key)}, false); }
  Step At(std::size_t index) { return Step(*this, {std::to_string(index)}, false); }
  // Replaces the whole path (for work queued while walking a file and done later).
  Step AtPath(std::vector<std::string> path) { return Step(*this, std::move(path), true); }
  const std::vector<std::string>& Segments() const { return path_; }

  // The object whose fields are being read, where relative references start.
  const ObjectIndexPath& Origin() const { return origin_; }
  void SetOrigin(ObjectIndexPath origin) { origin_ = std::move(origin); }

  // Checks or reads the fields of a registered class from a JSON object. Keys in
  // `reserved` belong to the caller; any other key must name a field. A partial object
  // (an instance's override) may leave required fields out.
  enum class Fields { kWhole, kPartial };
  void DecodeFields(const TypeEntry& entry, const Json& object, void* target,
                    std::initializer_list<std::string_view> reserved = {},
                    Fields fields = Fields::kWhole);
  const EnumEntry* FindEnum(std::type_index type) const;
  const TypeEntry* FindRecord(std::type_index type) const;

 private:
  friend class Step;
  const TypeRegistry& registry_;
  std::vector<ContentError>& errors_;
  std::string file_;
  Mode mode_;
  RefResolver* refs_;
  std::vector<std::string> path_;
  ObjectIndexPath origin_;
  std::size_t errorCount_ = 0;
};

}  // namespace engine
