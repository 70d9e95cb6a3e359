#pragma once

#include <string>
#include <string_view>

namespace engine {

class Asset;
class Component;
class DecodeContext;
class GameObject;
class Template;
struct TypeEntry;

// Which components a component reference accepts.
struct ComponentTest {
  bool (*accepts)(const TypeEntry& entry);
  std::string typeName;  // of the field's class, for messages
};

// Finds what the references of one file name. A lookup that fails reports the problem at
// the context's current path and returns false or nullptr.
class RefResolver {
 public:
  virtual ~RefResolver() = default;

  // Objects of the same file. While checking there are no objects yet, only their outline.
  virtual bool CheckObject(std::string_view path, DecodeContext& ctx) = 0;
  virtual bool CheckComponent(std::string_view path, std::string_view typeName,
                              const ComponentTest& test, DecodeContext& ctx) = 0;
  virtual GameObject* FindObject(std::string_view path, DecodeContext& ctx) = 0;
  virtual Component* FindComponent(std::string_view path, std::string_view typeName,
                                   const ComponentTest& test, DecodeContext& ctx) = 0;

  // Assets and templates of the content library; `file` is already in normal form.
  virtual Asset* FindAsset(const std::string& file, DecodeContext& ctx) = 0;
  virtual Asset* FindAssetByGuid(std::string_view guid, DecodeContext& ctx) = 0;
  virtual Template* FindTemplate(const std::string& file, DecodeContext& ctx) = 0;
};

}  // namespace engine
