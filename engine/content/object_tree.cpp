/*
 * Checks a file's object trees against the registered types and builds them in a world, each in
 * two passes. The first pass walks objects, template instances and overrides, and queues a
 * PendingComponent for the components and overrides it accepts. The second decodes the queued
 * fields, once the whole tree exists and references can be resolved by path. TreeChecker makes
 * outlines and collects errors; TreeBuilder makes GameObjects and throws when something it needs
 * is absent, so Build expects a tree that Check accepted. Both number children alike, so an index
 * path means the same object in either.
 */
#include "engine/content/object_tree.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/content/component_check.h"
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

// What the first pass leaves for the second. `json` and `entry` are borrowed, so the JSON must
// stay in place until the queue is worked off. `path` restores the place for messages, and
// `origin` is where relative references start.
struct PendingComponent {
  const Json* json;  // the component (or an instance's override of it) as its file writes it
  const TypeEntry* entry;
  std::vector<std::string> path;
  ObjectIndexPath origin;  // the object that holds it
  bool partial;            // an override, which names only the fields it changes
  Component* component;    // while building
};

// The normal form of the "template" path of an instance, reported when unusable.
std::string InstanceFile(const Json& json, DecodeContext& ctx) {
  auto step = ctx.At("template");
  // at() throws when the key is missing, so callers test for "template" first.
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

// An override key "Type" or "Type#n": the n-th component of that class on the object
// (counting from 0).
struct ComponentKey {
  std::string type;
  std::size_t index = 0;
};
// Splits at the first '#'. "Light" gives index 0, "Light#12" gives index 12, and "Light#" or
// "Light#x" gives nothing. Whether the type exists is left to the caller.
std::optional<ComponentKey> ParseComponentKey(std::string_view key) {
  const std::size_t hash = key.find('#');
  ComponentKey out{std::string(key.substr(0, hash)), 0};
  if (hash == std::string_view::npos) return out;
  const std::string_view digits = key.substr(hash + 1);
  // Four digits at most keep the index within 9999, so the sum below cannot overflow; the digit
  // test also refuses signs and spaces.
  if (digits.empty() || digits.size() > 4 ||
      digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  // For "12" the index goes from 0 to 1 and then to 1 * 10 + 2 = 12.
  for (const char d : digits) out.index = out.index * 10 + static_cast<std::size_t>(d - '0');
  return out;
}

// The part of an instance an override path names ("Chair/Plate", "." for the object
// itself), with its child indices appended to `at`; null when there is none.
template <class Node, class NameOf, class ChildCount, class ChildAt>
Node* FindPart(Node& object, std::string_view path, ObjectIndexPath& at, NameOf nameOf,
               ChildCount childCount, ChildAt childAt) {
  // Walks down one segment at a time. From an object at {0}, "Chair/Plate" with Chair as child 2
  // and Plate as its child 0 leaves `at` as {0, 2, 0}.
  Node* current = &object;
  while (current != nullptr) {
    const std::size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    // An override may not leave its instance, so ".." is refused, and so are the empty segments in
    // "/A", "A//B" and "A/".
    if (segment.empty() || segment == "..") return nullptr;
    if (segment != ".") {
      Node* next = nullptr;
      // The first child of that name wins, so a later sibling with the same name cannot be reached
      // by this path.
      for (std::size_t i = 0; next == nullptr && i < childCount(*current); ++i) {
        Node& child = childAt(*current, i);
        if (nameOf(child) == segment) {
          next = &child;
          // A path that fails further on leaves the indices found so far in `at`, which is why
          // callers pass a copy.
          at.push_back(i);
        }
      }
      current = next;
    }
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return current;
}

// "template" is left out because CheckKeys deals with it before asking here. A key added here also
// needs a branch in CheckKeys, where whatever is left over is read as a Vec3, and one in
// TreeBuilder::ApplyKeys, which passes over keys it does not know.
bool IsObjectKey(std::string_view key) {
  return key == "name" || key == "active" || key == "position" || key == "rotation" ||
         key == "scale" || key == "layer" || key == "components" || key == "children";
}

// The first pass of a check. It decodes an object's own keys at once but only queues component
// fields, since a reference in them may name an object that has no outline yet.
class TreeChecker {
 public:
  TreeChecker(const TypeRegistry& registry, ObjectTreeEnv& env, DecodeContext& ctx,
              std::vector<PendingComponent>& pending)
      : registry_(registry), env_(env), ctx_(ctx), pending_(pending) {}

  // `at` must already end with this object's own index. Problems are reported and the walk goes
  // on, so a bad object still yields a node, if an empty one.
  OutlineNode CheckObject(const Json& json, ObjectIndexPath& at) {
    OutlineNode node;
    if (!json.is_object()) {
      ctx_.Error("expected an object, got " + JsonKindName(json));
      return node;
    }
    const bool instance = json.contains("template");
    if (instance) {
      const std::string file = InstanceFile(json, ctx_);
      if (!file.empty()) {
        auto step = ctx_.At("template");
        // Copied, so that the overrides below change this instance's outline and not the one the
        // template shares with its other instances.
        if (const OutlineNode* outline = env_.TemplateOutline(file, ctx_)) node = *outline;
      }
    } else if (!json.contains("name")) {
      ctx_.Error("an object needs a \"name\"");
    }
    CheckKeys(json, node, at, instance);
    return node;
  }

 private:
  // The keys of an object, of an instance (`overriding`: it may change what its template
  // made) or of an override of one of an instance's parts.
  void CheckKeys(const Json& json, OutlineNode& node, ObjectIndexPath& at, bool overriding) {
    for (const auto& item : json.items()) {
      const std::string& key = item.key();
      const Json& value = item.value();
      auto step = ctx_.At(key);
      // On an object "template" was handled by CheckObject. In an override it has no meaning, so
      // there it runs on and is reported as an unknown key.
      if (key == "template" && &json != override_) continue;
      if (!IsObjectKey(key)) {
        ctx_.Error("unknown key " + Quoted(key));
      } else if (key == "name") {
        // The name is kept even though this is a check, because path lookups compare it. Renaming
        // a part therefore changes which path finds it from here on.
        codec::Decode<std::string>(value, value.is_string() ? &node.name : nullptr, ctx_);
      } else if (key == "active") {
        codec::Decode<bool>(value, nullptr, ctx_);
      } else if (key == "layer") {
        codec::Decode<int>(value, nullptr, ctx_);
      } else if (key == "components" && value.is_object() && overriding) {
        // The object form changes components the template made, the array form adds new ones.
        // Outside an instance there is nothing to override, so an object falls to CheckComponents
        // and is refused there.
        CheckComponentOverrides(value, node, at);
      } else if (key == "components") {
        CheckComponents(value, node, at);
      } else if (key == "children" && value.is_object() && overriding) {
        CheckPartOverrides(value, node, at);
      } else if (key == "children") {
        if (!value.is_array()) {
          ctx_.Error("expected an array of objects, got " + JsonKindName(value));
          continue;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
          auto child = ctx_.At(i);
          // The index is taken before the child is added. In an instance whose template has 2
          // children, the first one listed here gets index 2.
          at.push_back(node.children.size());
          OutlineNode made = CheckObject(value[i], at);
          at.pop_back();
          // Added even when the child was faulty, so the children after it keep the indices their
          // references count on.
          node.children.push_back(std::move(made));
        }
      } else {
        // Only position, rotation and scale are left here. Rotation is read as three numbers too,
        // not as a Quat.
        codec::Decode<Vec3>(value, nullptr, ctx_);
      }
    }
  }

  void CheckComponents(const Json& list, OutlineNode& node, const ObjectIndexPath& at) {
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
        // Lives only to the end of this block, so the path stored below names the component and
        // not its "type" key.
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
        // A class registered without a factory can be named in references but not created.
        if (!entry->makeComponent) {
          ctx_.Error("component type " + Quoted(entry->name) + " is abstract");
          continue;
        }
      }
      CheckEnabled(json);
      // Keeps a copy of the component's whole JSON, which the overrides of surrounding instances
      // then change field by field.
      node.components.push_back(
          OutlineComponent{entry, json, ContentSpot{ctx_.File(), ctx_.Segments()}, {}});
      pending_.push_back(PendingComponent{&json, entry, ctx_.Segments(), at, false, nullptr});
    }
  }

  void CheckEnabled(const Json& json) {
    if (const auto enabled = json.find("enabled"); enabled != json.end()) {
      auto enabledStep = ctx_.At("enabled");
      codec::Decode<bool>(*enabled, nullptr, ctx_);
    }
  }

  // {"Type": {fields}, "Type#1": {...}}: fields of components the template made.
  void CheckComponentOverrides(const Json& map, OutlineNode& node, const ObjectIndexPath& at) {
    for (const auto& item : map.items()) {
      // Holds the override's key in the path for the whole round, so messages and the stored
      // places point at the override and not at the template.
      auto step = ctx_.At(item.key());
      const std::optional<ComponentKey> key = ParseComponentKey(item.key());
      if (!key) {
        ctx_.Error("expected a component type, or \"Type#n\" for the n-th of its kind");
        continue;
      }
      const TypeEntry* entry = registry_.FindComponent(key->type);
      if (entry == nullptr) {
        ctx_.Error("unknown component type " + Quoted(key->type));
        continue;
      }
      OutlineComponent* target = nullptr;
      std::size_t seen = 0;
      for (auto& c : node.components) {
        // `seen` grows only for components of exactly this class, as the left side is tested
        // first. For "Light#1" the first Light compares 0 with 1, and the second compares 1 with 1
        // and is taken. A derived class does not count.
        if (c.entry == entry && seen++ == key->index) target = &c;
      }
      if (target == nullptr) {
        ctx_.Error("no component " + Quoted(item.key()) + " on " + Quoted(node.name) +
                   " to override");
        continue;
      }
      const Json& fields = item.value();
      if (!fields.is_object()) {
        ctx_.Error("expected an object of the fields of " + entry->name + ", got " +
                   JsonKindName(fields));
        continue;
      }
      CheckEnabled(fields);
      for (const auto& field : fields.items()) {
        // Replaces the field as a whole: an override of [3] over [1, 2] leaves [3], with nothing
        // merged.
        target->fields[field.key()] = field.value();
        std::vector<std::string> path = ctx_.Segments();
        path.push_back(field.key());
        // Records where the new value is written, so that a later message about this field can
        // point there. An outer override of the same field replaces the spot as well.
        target->fieldSpots[field.key()] = ContentSpot{ctx_.File(), std::move(path)};
      }
      // Queues the override alone, not the merged fields. The origin is the object that holds the
      // component, so relative references in an override start from there.
      pending_.push_back(PendingComponent{&fields, entry, ctx_.Segments(), at, true, nullptr});
    }
  }

  // {"Part/Path": {keys}}: parts of the instance, found by names below it.
  void CheckPartOverrides(const Json& map, OutlineNode& node, const ObjectIndexPath& at) {
    for (const auto& item : map.items()) {
      auto step = ctx_.At(item.key());
      // A copy, because FindPart appends to it and the next part must start from this instance's
      // own indices again.
      ObjectIndexPath partAt = at;
      // Looks in the outline as changed so far, so a part renamed by an earlier key is found under
      // its new name.
      OutlineNode* part = FindPart(
          node, item.key(), partAt,
          [](const OutlineNode& n) -> const std::string& { return n.name; },
          [](const OutlineNode& n) { return n.children.size(); },
          [](OutlineNode& n, std::size_t i) -> OutlineNode& { return n.children[i]; });
      if (part == nullptr) {
        ctx_.Error("no object " + Quoted(item.key()) + " in " + Quoted(node.name) + " to override");
        continue;
      }
      if (!item.value().is_object()) {
        ctx_.Error("expected an object, got " + JsonKindName(item.value()));
        continue;
      }
      // Marks this JSON as an override while its keys are checked, and puts back the outer one
      // afterwards, since overrides can be nested.
      const Json* outer = std::exchange(override_, &item.value());
      CheckKeys(item.value(), *part, partAt, true);
      override_ = outer;
    }
  }

  const TypeRegistry& registry_;
  ObjectTreeEnv& env_;
  DecodeContext& ctx_;
  std::vector<PendingComponent>& pending_;
  const Json* override_ = nullptr;  // the override being checked, where "template" is no key
};

// References of a built tree: objects by path among its roots, assets and templates from
// the library.
class BuiltResolver final : public RefResolver {
 public:
  BuiltResolver(const ContentLibrary& library, std::vector<GameObject*> roots)
      : library_(library), roots_(std::move(roots)) {}

  bool CheckObject(std::string_view path, DecodeContext& ctx) override {
    // The objects already exist here, so checking a reference is the same as finding it, including
    // the error.
    return FindObject(path, ctx) != nullptr;
  }
  bool CheckComponent(std::string_view path, std::string_view typeName, const ComponentTest& test,
                      DecodeContext& ctx) override {
    return FindComponent(path, typeName, test, ctx) != nullptr;
  }
  GameObject* FindObject(std::string_view path, DecodeContext& ctx) override {
    // The origin is set on the context for each component, so "./Hitbox" in two components can
    // lead to different objects.
    GameObject* found = FindNodeByPath(
        roots_, ctx.Origin(), path,
        [](const GameObject& o) -> const std::string& { return o.Name(); },
        [](GameObject& o, std::string_view name) { return o.FindChild(name); },
        [](GameObject& o, std::size_t i) { return i < o.ChildCount() ? &o.Child(i) : nullptr; });
    if (found == nullptr) ctx.Error("no object " + Quoted(path));
    return found;
  }
  Component* FindComponent(std::string_view path, std::string_view typeName,
                           const ComponentTest& test, DecodeContext& ctx) override {
    GameObject* object = FindObject(path, ctx);
    // FindObject has reported the missing object, so no second message about its component is
    // added.
    if (object == nullptr) return nullptr;
    const TypeRegistry& registry = library_.Registry();
    // Null here means either that no class was named or that the name is unknown. The test in the
    // loop tells the two apart, so an unknown name matches nothing instead of matching any class.
    const TypeEntry* named = typeName.empty() ? nullptr : registry.FindComponent(typeName);
    // Takes the first component that fits, in the order the object holds them.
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

// Builds what TreeChecker passed, walking the keys in the same order.
class TreeBuilder {
 public:
  TreeBuilder(World& world, const ContentLibrary& library, DecodeContext& ctx)
      : world_(world), library_(library), ctx_(ctx) {}

  // Returns an object without a parent; the caller adopts it or keeps it as a root. `at` must
  // already end with the index it will get there.
  std::unique_ptr<GameObject> BuildObject(const Json& json, ObjectIndexPath& at) {
    std::unique_ptr<GameObject> object;
    const bool instance = json.contains("template");
    if (instance) {
      const std::string file = InstanceFile(json, ctx_);
      const ContentTemplate* t = library_.TemplateAt(file);
      if (t == nullptr) throw std::runtime_error(ctx_.File() + ": no template \"" + file + "\"");
      // The template's object is complete before ApplyKeys runs, so the overrides find the
      // components and parts they name.
      object = t->Build(world_);
    } else {
      object = std::make_unique<GameObject>(world_, json.at("name").get<std::string>());
    }
    ApplyKeys(json, *object, at, instance);
    return object;
  }

  // Sets the fields of every component made so far, now that all objects exist.
  void Configure(RefResolver& refs) {
    // Uses a context of its own because the one of the first pass has no resolver, which reference
    // fields need.
    DecodeContext fields(library_.Registry(), errors_, ctx_.File(), DecodeContext::Mode::kRead,
                         &refs);
    for (const auto& p : pending_) {
      auto step = fields.AtPath(p.path);
      // Must be set before the fields are decoded, as relative references are resolved while
      // decoding.
      fields.SetOrigin(p.origin);
      // "type" and "enabled" belong to the component's entry in the file rather than to its
      // fields, and the first pass has already applied them.
      fields.DecodeFields(
          *p.entry, *p.json, p.entry->componentData(*p.component), {"type", "enabled"},
          p.partial ? DecodeContext::Fields::kPartial : DecodeContext::Fields::kWhole);
    }
    // The tree was checked; a problem here means content and code disagree.
    for (const auto& e : errors_) Log::Error(e.ToString());
  }

 private:
  // Must handle keys in the order and manner of TreeChecker::CheckKeys. If the two drift apart,
  // index paths and part names that passed the check could lead elsewhere here.
  void ApplyKeys(const Json& json, GameObject& object, ObjectIndexPath& at, bool overriding) {
    for (const auto& item : json.items()) {
      const std::string& key = item.key();
      const Json& value = item.value();
      auto step = ctx_.At(key);
      if (key == "name") {
        object.SetName(value.get<std::string>());
      } else if (key == "active") {
        object.SetActive(value.get<bool>());
      } else if (key == "position" || key == "rotation" || key == "scale") {
        // All three start from the same decoded vector. Rotation is handed over as Euler angles,
        // without passing through a Quat.
        Vec3 v(0.0f);
        codec::Decode<Vec3>(value, &v, ctx_);
        if (key == "position") object.Tf().SetLocalPosition(v);
        if (key == "rotation") object.Tf().SetLocalEulerAngles(v);
        if (key == "scale") object.Tf().SetLocalScale(v);
      } else if (key == "layer") {
        object.SetLayer(value.get<int>());
      } else if (key == "components" && value.is_object() && overriding) {
        OverrideComponents(value, object, at);
      } else if (key == "components") {
        for (std::size_t i = 0; i < value.size(); ++i) AddComponent(object, value[i], i, at);
      } else if (key == "children" && value.is_object() && overriding) {
        for (const auto& part : value.items()) {
          auto partStep = ctx_.At(part.key());
          ObjectIndexPath partAt = at;
          GameObject* target = FindPart(
              object, part.key(), partAt,
              [](const GameObject& o) -> const std::string& { return o.Name(); },
              [](const GameObject& o) { return o.ChildCount(); },
              [](GameObject& o, std::size_t i) -> GameObject& { return o.Child(i); });
          // Check has reported such a path already, so reaching this means that the tree was not
          // checked or the template differs from its outline.
          if (target == nullptr)
            throw std::runtime_error(ctx_.File() + ": " + ctx_.Path() + ": no such part");
          ApplyKeys(part.value(), *target, partAt, true);
        }
      } else if (key == "children") {
        for (std::size_t i = 0; i < value.size(); ++i) {
          auto child = ctx_.At(i);
          // The next free position, taken before the child is built, because the components inside
          // it store this path as their origin.
          at.push_back(object.ChildCount());
          std::unique_ptr<GameObject> made = BuildObject(value[i], at);
          at.pop_back();
          object.AdoptChild(std::move(made));
        }
      }
    }
  }

  void AddComponent(GameObject& object, const Json& json, std::size_t index,
                    const ObjectIndexPath& at) {
    auto step = ctx_.At(index);
    const TypeEntry* entry = library_.Registry().FindComponent(json.at("type").get<std::string>());
    // Without a factory there is nothing to create, so this throws before the object is changed.
    if (entry == nullptr || !entry->makeComponent) {
      throw std::runtime_error(ctx_.File() + ": " + ctx_.Path() + ": cannot make this component");
    }
    std::unique_ptr<Component> made = entry->makeComponent();
    // Taken before ownership moves to the object. The component itself stays where it is, so the
    // reference and the pointer queued below remain usable.
    Component& ref = *made;
    object.AttachComponent(std::move(made));
    if (const auto enabled = json.find("enabled"); enabled != json.end()) {
      ref.SetEnabled(enabled->get<bool>());
    }
    pending_.push_back(PendingComponent{&json, entry, ctx_.Segments(), at, false, &ref});
  }

  void OverrideComponents(const Json& map, GameObject& object, const ObjectIndexPath& at) {
    const TypeRegistry& registry = library_.Registry();
    for (const auto& item : map.items()) {
      auto step = ctx_.At(item.key());
      const std::optional<ComponentKey> key = ParseComponentKey(item.key());
      // A malformed key and an unknown type both leave `entry` null, which skips the search and
      // ends in the same exception.
      const TypeEntry* entry = key ? registry.FindComponent(key->type) : nullptr;
      Component* target = nullptr;
      std::size_t seen = 0;
      for (std::size_t i = 0; entry != nullptr && i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        // Counts by exact class, as CheckComponentOverrides does, so "Type#n" picks the same
        // component in the check and in the build.
        if (registry.FindByType(typeid(c)) == entry && seen++ == key->index) target = &c;
      }
      if (target == nullptr) {
        throw std::runtime_error(ctx_.File() + ": " + ctx_.Path() + ": no such component");
      }
      // Applied at once, as it refers to nothing else; the other fields wait for Configure.
      if (const auto enabled = item.value().find("enabled"); enabled != item.value().end()) {
        target->SetEnabled(enabled->get<bool>());
      }
      pending_.push_back(PendingComponent{&item.value(), entry, ctx_.Segments(), at, true, target});
    }
  }

  World& world_;
  const ContentLibrary& library_;
  DecodeContext& ctx_;
  std::vector<PendingComponent> pending_;
  std::vector<ContentError> errors_;
};

}  // namespace

const OutlineNode* FindOutline(const std::vector<OutlineNode>& roots, const ObjectIndexPath& origin,
                               std::string_view path) {
  std::vector<const OutlineNode*> pointers;
  pointers.reserve(roots.size());
  // Pointers to the caller's nodes, not copies, so the result points into `roots` and is good only
  // while that vector is left unchanged.
  for (const auto& r : roots) pointers.push_back(&r);
  return FindNodeByPath(
      pointers, origin, path, [](const OutlineNode& n) -> const std::string& { return n.name; },
      [](const OutlineNode& n, std::string_view name) -> const OutlineNode* {
        for (const auto& c : n.children) {
          if (c.name == name) return &c;
        }
        return nullptr;
      },
      [](const OutlineNode& n, std::size_t i) -> const OutlineNode* {
        // FindNodeByPath takes null as nothing there, so an origin that no longer fits the outline
        // ends the search instead of reading past the children.
        return i < n.children.size() ? &n.children[i] : nullptr;
      });
}

bool AcceptsComponent(const TypeRegistry& registry, const TypeEntry& entry, const TypeEntry* named,
                      const ComponentTest& test) {
  // Both must hold: a component of a derived class answers for its base, but it must still suit
  // the field that refers to it.
  return (named == nullptr || registry.Inherits(entry, *named)) && test.accepts(entry);
}

ObjectTree::ObjectTree(std::string file, std::vector<Root> roots)
    : file_(std::move(file)), roots_(std::move(roots)) {}

// Returns the outline only when nothing was wrong. Otherwise the reasons are in `errors` and the
// result is empty.
std::optional<std::vector<OutlineNode>> ObjectTree::Check(const TypeRegistry& registry,
                                                          ObjectTreeEnv& env,
                                                          std::vector<ContentError>& errors) const {
  // Has no resolver, because this pass meets no references: component fields are left to the
  // second context.
  DecodeContext ctx(registry, errors, file_, DecodeContext::Mode::kCheck, nullptr);
  std::vector<PendingComponent> pending;
  TreeChecker checker(registry, env, ctx, pending);
  std::vector<OutlineNode> outline;
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    auto step = ctx.AtPath(roots_[i].path);
    // A root's index path starts with its position among the roots, the same number Build uses.
    ObjectIndexPath at{i};
    outline.push_back(checker.CheckObject(roots_[i].json, at));
  }
  // Made only after the last root is outlined, so that a reference may name an object written
  // later in the file or in another root.
  const std::unique_ptr<RefResolver> refs = env.MakeResolver(outline);
  DecodeContext fields(registry, errors, file_, DecodeContext::Mode::kCheck, refs.get());
  for (const auto& p : pending) {
    auto step = fields.AtPath(p.path);
    fields.SetOrigin(p.origin);
    // A null target makes the decoders check without storing.
    fields.DecodeFields(
        *p.entry, *p.json, nullptr, {"type", "enabled"},
        p.partial ? DecodeContext::Fields::kPartial : DecodeContext::Fields::kWhole);
  }
  // Both passes run to the end before this test, so wrong structure and wrong fields are reported
  // together.
  if (ctx.ErrorCount() + fields.ErrorCount() > 0) return std::nullopt;
  const ComponentCheckContext::Tree tree{registry, outline, file_};
  // Runs last, so these checks see only a tree whose structure and fields have passed.
  if (RunComponentChecks(tree, errors) > 0) return std::nullopt;
  return outline;
}

std::vector<std::unique_ptr<GameObject>> ObjectTree::Build(World& world,
                                                           const ContentLibrary& library) const {
  std::vector<ContentError> errors;
  DecodeContext ctx(library.Registry(), errors, file_, DecodeContext::Mode::kRead, nullptr);
  TreeBuilder builder(world, library, ctx);
  // Owns the roots made so far; if building a later one throws, they are destroyed on the way out.
  std::vector<std::unique_ptr<GameObject>> built;
  std::vector<GameObject*> roots;
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    auto step = ctx.AtPath(roots_[i].path);
    ObjectIndexPath at{i};
    built.push_back(builder.BuildObject(roots_[i].json, at));
    // The raw pointer stays good while `built` grows, since only the owning pointers move and not
    // the objects.
    roots.push_back(built.back().get());
  }
  BuiltResolver refs(library, roots);
  // Comes after the loop because a field of the first root may refer to an object in the last one.
  builder.Configure(refs);
  for (const auto& e : errors) Log::Error(e.ToString());
  return built;
}

}  // namespace engine
