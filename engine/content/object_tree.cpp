#include "engine/content/object_tree.h"

#include <stdexcept>

#include "engine/content/content_error.h"
#include "engine/content/content_library.h"
#include "engine/content/content_path.h"
#include "engine/content/content_template.h"
#include "engine/content/decode_context.h"
#include "engine/content/field_codec.h"
#include "engine/content/ref_resolver.h"
#include "engine/content/type_registry.h"
#include "engine/log/log.h"
#include "engine/objects/game_object.h"
#include "engine/world/world.h"

namespace engine {
namespace {

struct PendingComponent {
  const Json* json;  // the component as its file writes it
  const TypeEntry* entry;
  std::vector<std::string> path;
  Component* component;  // while building
};

// The normal form of the "template" path of an instance, reported when unusable.
std::string InstanceFile(const Json& json, DecodeContext& ctx) {
  auto step = ctx.At("template");
  const Json& value = json.at("template");
  if (!value.is_string()) {
    ctx.Error("expected a string, got " + JsonKindName(value));
    return {};
  }
  std::string problem;
  std::string file = NormalizeContentPath(value.get<std::string>(), problem);
  if (file.empty()) ctx.Error(problem);
  return file;
}

class TreeChecker {
 public:
  TreeChecker(const TypeRegistry& registry, ObjectTreeEnv& env, DecodeContext& ctx)
      : registry_(registry), env_(env), ctx_(ctx) {}

  OutlineNode CheckObject(const Json& json, std::vector<PendingComponent>& pending) {
    OutlineNode node;
    if (!json.is_object()) {
      ctx_.Error("expected an object, got " + JsonKindName(json));
      return node;
    }
    if (json.contains("template")) {
      const std::string file = InstanceFile(json, ctx_);
      if (!file.empty()) {
        auto step = ctx_.At("template");
        if (const OutlineNode* outline = env_.TemplateOutline(file, ctx_)) node = *outline;
      }
    } else if (!json.contains("name")) {
      ctx_.Error("an object needs a \"name\"");
    }
    for (const auto& item : json.items()) {
      const std::string& key = item.key();
      const Json& value = item.value();
      auto step = ctx_.At(key);
      if (key == "template") continue;
      if (key == "name") {
        codec::Decode<std::string>(value, value.is_string() ? &node.name : nullptr, ctx_);
      } else if (key == "active") {
        codec::Decode<bool>(value, nullptr, ctx_);
      } else if (key == "position" || key == "rotation" || key == "scale") {
        codec::Decode<Vec3>(value, nullptr, ctx_);
      } else if (key == "layer") {
        codec::Decode<int>(value, nullptr, ctx_);
      } else if (key == "components") {
        CheckComponents(value, node, pending);
      } else if (key == "children") {
        if (!value.is_array()) {
          ctx_.Error("expected an array of objects, got " + JsonKindName(value));
          continue;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
          auto child = ctx_.At(i);
          node.children.push_back(CheckObject(value[i], pending));
        }
      } else {
        ctx_.Error("unknown key " + Quoted(key));
      }
    }
    return node;
  }

 private:
  void CheckComponents(const Json& list, OutlineNode& node,
                       std::vector<PendingComponent>& pending) {
    if (!list.is_array()) {
      ctx_.Error("expected an array of components, got " + JsonKindName(list));
      return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      auto step = ctx_.At(i);
      const Json& json = list[i];
      if (!json.is_object()) {
        ctx_.Error("expected a component object, got " + JsonKindName(json));
        continue;
      }
      const auto type = json.find("type");
      if (type == json.end()) {
        ctx_.Error("a component needs a \"type\"");
        continue;
      }
      const TypeEntry* entry = nullptr;
      {
        auto typeStep = ctx_.At("type");
        if (!type->is_string()) {
          ctx_.Error("expected a string, got " + JsonKindName(*type));
          continue;
        }
        entry = registry_.FindComponent(type->get<std::string>());
        if (entry == nullptr) {
          ctx_.Error("unknown component type " + Quoted(type->get<std::string>()));
          continue;
        }
        if (!entry->makeComponent) {
          ctx_.Error("component type " + Quoted(entry->name) + " is abstract");
          continue;
        }
      }
      if (const auto enabled = json.find("enabled"); enabled != json.end()) {
        auto enabledStep = ctx_.At("enabled");
        codec::Decode<bool>(*enabled, nullptr, ctx_);
      }
      node.components.push_back(entry);
      pending.push_back(PendingComponent{&json, entry, ctx_.Segments(), nullptr});
    }
  }

  const TypeRegistry& registry_;
  ObjectTreeEnv& env_;
  DecodeContext& ctx_;
};

// References of a built tree: objects by path among its roots, assets and templates from
// the library.
class BuiltResolver final : public RefResolver {
 public:
  BuiltResolver(const ContentLibrary& library, std::vector<GameObject*> roots)
      : library_(library), roots_(std::move(roots)) {}

  bool CheckObject(std::string_view path, DecodeContext& ctx) override {
    return FindObject(path, ctx) != nullptr;
  }
  bool CheckComponent(std::string_view path, std::string_view typeName, const ComponentTest& test,
                      DecodeContext& ctx) override {
    return FindComponent(path, typeName, test, ctx) != nullptr;
  }
  GameObject* FindObject(std::string_view path, DecodeContext& ctx) override {
    GameObject* found = FindNodeByPath(
        roots_, path, [](const GameObject& o) -> const std::string& { return o.Name(); },
        [](GameObject& o, std::string_view name) { return o.FindChild(name); });
    if (found == nullptr) ctx.Error("no object " + Quoted(path));
    return found;
  }
  Component* FindComponent(std::string_view path, std::string_view typeName,
                           const ComponentTest& test, DecodeContext& ctx) override {
    GameObject* object = FindObject(path, ctx);
    if (object == nullptr) return nullptr;
    const TypeRegistry& registry = library_.Registry();
    const TypeEntry* named = typeName.empty() ? nullptr : registry.FindComponent(typeName);
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
      Component& c = object->ComponentAt(i);
      const TypeEntry* entry = registry.FindByType(typeid(c));
      if (entry != nullptr && (typeName.empty() || named != nullptr) &&
          AcceptsComponent(registry, *entry, named, test)) {
        return &c;
      }
    }
    ctx.Error("object " + Quoted(path) + " has no " +
              (typeName.empty() ? test.typeName : std::string(typeName)) + " component");
    return nullptr;
  }
  Asset* FindAsset(const std::string& file, DecodeContext& ctx) override {
    Asset* asset = library_.AssetAt(file);
    if (asset == nullptr) ctx.Error("no asset " + Quoted(file));
    return asset;
  }
  Asset* FindAssetByGuid(std::string_view guid, DecodeContext& ctx) override {
    Asset* asset = library_.AssetWithGuid(guid);
    if (asset == nullptr) ctx.Error("no asset with guid " + Quoted(guid));
    return asset;
  }
  Template* FindTemplate(const std::string& file, DecodeContext& ctx) override {
    Template* t = library_.TemplateAt(file);
    if (t == nullptr) ctx.Error("no template " + Quoted(file));
    return t;
  }

 private:
  const ContentLibrary& library_;
  std::vector<GameObject*> roots_;
};

class TreeBuilder {
 public:
  TreeBuilder(World& world, const ContentLibrary& library, DecodeContext& ctx)
      : world_(world), library_(library), ctx_(ctx) {}

  std::unique_ptr<GameObject> BuildObject(const Json& json) {
    std::unique_ptr<GameObject> object;
    if (json.contains("template")) {
      const std::string file = InstanceFile(json, ctx_);
      const ContentTemplate* t = library_.TemplateAt(file);
      if (t == nullptr) throw std::runtime_error(ctx_.File() + ": no template \"" + file + "\"");
      object = t->Build(world_);
    } else {
      object = std::make_unique<GameObject>(world_, json.at("name").get<std::string>());
    }
    for (const auto& item : json.items()) {
      const std::string& key = item.key();
      const Json& value = item.value();
      auto step = ctx_.At(key);
      if (key == "name") {
        object->SetName(value.get<std::string>());
      } else if (key == "active") {
        object->SetActive(value.get<bool>());
      } else if (key == "position" || key == "rotation" || key == "scale") {
        Vec3 v(0.0f);
        codec::Decode<Vec3>(value, &v, ctx_);
        if (key == "position") object->Tf().SetLocalPosition(v);
        if (key == "rotation") object->Tf().SetLocalEulerAngles(v);
        if (key == "scale") object->Tf().SetLocalScale(v);
      } else if (key == "layer") {
        object->SetLayer(value.get<int>());
      } else if (key == "components") {
        for (std::size_t i = 0; i < value.size(); ++i) AddComponent(*object, value[i], i);
      } else if (key == "children") {
        for (std::size_t i = 0; i < value.size(); ++i) {
          auto child = ctx_.At(i);
          object->AdoptChild(BuildObject(value[i]));
        }
      }
    }
    return object;
  }

  // Sets the fields of every component made so far, now that all objects exist.
  void Configure(RefResolver& refs) {
    DecodeContext fields(library_.Registry(), errors_, ctx_.File(), DecodeContext::Mode::kRead,
                         &refs);
    for (const auto& p : pending_) {
      auto step = fields.AtPath(p.path);
      fields.DecodeFields(*p.entry, *p.json, p.entry->componentData(*p.component),
                          {"type", "enabled"});
    }
    // The tree was checked; a problem here means content and code disagree.
    for (const auto& e : errors_) Log::Error(e.ToString());
  }

 private:
  void AddComponent(GameObject& object, const Json& json, std::size_t index) {
    auto step = ctx_.At(index);
    const TypeEntry* entry = library_.Registry().FindComponent(json.at("type").get<std::string>());
    if (entry == nullptr || !entry->makeComponent) {
      throw std::runtime_error(ctx_.File() + ": " + ctx_.Path() + ": cannot make this component");
    }
    std::unique_ptr<Component> made = entry->makeComponent();
    Component& ref = *made;
    object.AttachComponent(std::move(made));
    if (const auto enabled = json.find("enabled"); enabled != json.end()) {
      ref.SetEnabled(enabled->get<bool>());
    }
    pending_.push_back(PendingComponent{&json, entry, ctx_.Segments(), &ref});
  }

  World& world_;
  const ContentLibrary& library_;
  DecodeContext& ctx_;
  std::vector<PendingComponent> pending_;
  std::vector<ContentError> errors_;
};

}  // namespace

const OutlineNode* FindOutline(const std::vector<OutlineNode>& roots, std::string_view path) {
  std::vector<const OutlineNode*> pointers;
  pointers.reserve(roots.size());
  for (const auto& r : roots) pointers.push_back(&r);
  return FindNodeByPath(
      pointers, path, [](const OutlineNode& n) -> const std::string& { return n.name; },
      [](const OutlineNode& n, std::string_view name) -> const OutlineNode* {
        for (const auto& c : n.children) {
          if (c.name == name) return &c;
        }
        return nullptr;
      });
}

bool AcceptsComponent(const TypeRegistry& registry, const TypeEntry& entry, const TypeEntry* named,
                      const ComponentTest& test) {
  return (named == nullptr || registry.Inherits(entry, *named)) && test.accepts(entry);
}

ObjectTree::ObjectTree(std::string file, std::vector<Root> roots)
    : file_(std::move(file)), roots_(std::move(roots)) {}

std::optional<std::vector<OutlineNode>> ObjectTree::Check(const TypeRegistry& registry,
                                                          ObjectTreeEnv& env,
                                                          std::vector<ContentError>& errors) const {
  DecodeContext ctx(registry, errors, file_, DecodeContext::Mode::kCheck, nullptr);
  TreeChecker checker(registry, env, ctx);
  std::vector<OutlineNode> outline;
  std::vector<PendingComponent> pending;
  for (const auto& root : roots_) {
    auto step = ctx.AtPath(root.path);
    outline.push_back(checker.CheckObject(root.json, pending));
  }
  const std::unique_ptr<RefResolver> refs = env.MakeResolver(outline);
  DecodeContext fields(registry, errors, file_, DecodeContext::Mode::kCheck, refs.get());
  for (const auto& p : pending) {
    auto step = fields.AtPath(p.path);
    fields.DecodeFields(*p.entry, *p.json, nullptr, {"type", "enabled"});
  }
  if (ctx.ErrorCount() + fields.ErrorCount() > 0) return std::nullopt;
  return outline;
}

std::vector<std::unique_ptr<GameObject>> ObjectTree::Build(World& world,
                                                           const ContentLibrary& library) const {
  std::vector<ContentError> errors;
  DecodeContext ctx(library.Registry(), errors, file_, DecodeContext::Mode::kRead, nullptr);
  TreeBuilder builder(world, library, ctx);
  std::vector<std::unique_ptr<GameObject>> built;
  std::vector<GameObject*> roots;
  for (const auto& root : roots_) {
    auto step = ctx.AtPath(root.path);
    built.push_back(builder.BuildObject(root.json));
    roots.push_back(built.back().get());
  }
  BuiltResolver refs(library, roots);
  builder.Configure(refs);
  for (const auto& e : errors) Log::Error(e.ToString());
  return built;
}

}  // namespace engine
