/*
 * Turns a folder of JSON files into a library of assets, templates and scenes. ContentLoader does
 * the work inside the library's constructor: it reads and sorts the files by their shape, creates
 * the asset instances, checks assets, templates and scenes, spreads failures along references, and
 * at last moves what is valid into the library. The checks share the maps by file name and the
 * list of dependencies, which is why the order of the phases in Run matters. LoadResolver and
 * LoadTreeEnv lead references met while decoding back to the loader. Afterwards the library
 * answers lookups, and StartAssets brings its assets to life.
 */
#include "engine/content/content_library.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>

#include "engine/content/content_error.h"
#include "engine/content/content_path.h"
#include "engine/content/decode_context.h"
#include "engine/content/object_tree.h"
#include "engine/content/ref_resolver.h"
#include "engine/content/type_registry.h"
#include "engine/json/json_limits.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Compared with the path relative to the content folder, so a file of this name in a subfolder is
// ordinary content.
constexpr std::string_view kBuildList = "build.json";

// "line 3, column 14: syntax error ..." from the parser's message; without a place (a
// number too large for any type), the message without the library's tag.
std::string ParseProblem(const nlohmann::json::exception& e) {
  const std::string what = e.what();
  const std::size_t at = what.find("line ");
  if (at != std::string::npos) return what.substr(at);
  // Cuts a leading tag such as "[json.exception.out_of_range.406] ", where the 2 skips the bracket
  // and the space.
  const std::size_t tag = what.find("] ");
  return tag != std::string::npos ? what.substr(tag + 2) : what;
}

// Watches the parser for a key written twice in one object: the parser keeps the last
// value without a word, so a designer's earlier line would silently count for nothing.
class RepeatedKeyWatch {
 public:
  bool operator()(int /*depth*/, nlohmann::json::parse_event_t event, Json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        // Counted before the new frame is pushed, because the object or array is itself an element
        // of the array around it.
        CountElement();
        frames_.push_back(Frame{event == Event::object_start, {}, -1, {}});
        break;
      case Event::object_end:
      case Event::array_end:
        if (!frames_.empty()) frames_.pop_back();
        break;
      case Event::key:
        if (!frames_.empty() && parsed.is_string()) Key(parsed.get_ref<const std::string&>());
        break;
      case Event::value:
        CountElement();
        break;
    }
    // Returning false would make the parser drop the value; this callback just watches.
    return true;
  }

  // "path: key "name" appears twice; the last one counts", for the first repeat found.
  const std::optional<ContentError>& Problem() const { return problem_; }

 private:
  struct Frame {
    bool object = false;
    std::string key;  // the key being read, in an object
    // Starts at -1 so that the first element counted becomes 0.
    long index = -1;  // the element being read, in an array
    std::vector<std::string> keys;
  };

  void CountElement() {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
  }

  void Key(const std::string& key) {
    Frame& frame = frames_.back();
    // Set before the early return and the search, so the path built below ends with the repeated
    // key.
    frame.key = key;
    if (problem_) return;
    if (std::find(frame.keys.begin(), frame.keys.end(), key) == frame.keys.end()) {
      frame.keys.push_back(key);
      return;
    }
    // Each open object adds its current key and each open array its current index: {"objects":
    // [{"speed": 1, "speed": 2}]} gives "objects/0/speed".
    std::string path;
    for (const Frame& f : frames_) {
      if (!path.empty()) path += '/';
      path += f.object ? f.key : std::to_string(f.index);
    }
    // The file stays empty here, as the watch does not know it; ReadFiles reports the problem
    // under the file's name.
    problem_ = ContentError{"", std::move(path),
                            fmt::format("key \"{}\" appears twice; the last one counts", key)};
  }

  std::vector<Frame> frames_;
  std::optional<ContentError> problem_;
};

}  // namespace

// Checks every file of a folder, then loads the ones without problems into a library.
class ContentLoader {
 public:
  explicit ContentLoader(ContentLibrary& library)
      : library_(library), registry_(library.registry_) {}

  void Run() {
    // Returns before the scenes are made; the library's constructor then supplies an empty set.
    if (!std::filesystem::is_directory(library_.dir_)) {
      library_.errors_.push_back(
          ContentError{library_.dir_.string(), "", "no such content folder"});
      return;
    }
    ReadFiles();
    library_.fingerprint_ = Fingerprint();
    // Must come before every check: references resolve to these instances, so assets may refer to
    // each other in a circle or to files later in the order.
    MakeAssets();
    for (auto& [file, info] : files_) {
      if (info.kind == Kind::kAsset) CheckAssetFields(file);
    }
    for (auto& [file, info] : files_) {
      if (info.kind == Kind::kTemplate) CheckTemplate(file);
    }
    for (auto& [file, info] : files_) {
      if (info.kind == Kind::kScene) CheckScene(file);
    }
    const std::vector<std::string> build = ReadBuildList();
    // Needs the dependencies that all the checks above have recorded, and must be done before
    // Publish picks the valid files.
    Cascade();
    Publish(build);
  }

  // --- used by the resolvers below -------------------------------------------------------

  Asset* CandidateAsset(const std::string& file, DecodeContext& ctx) {
    const auto it = assets_.find(file);
    if (it == assets_.end()) {
      // An asset whose type or guid failed has no instance but is still a known file, so the
      // message can say that it has errors rather than that it is missing.
      const auto known = files_.find(file);
      if (known != files_.end() && known->second.kind == Kind::kAsset) {
        ctx.Error("asset " + Quoted(file) + " has errors");
      } else {
        ctx.Error(NotA(file, "asset"));
      }
      return nullptr;
    }
    // The asset may yet turn out to have bad fields; the recorded dependency lets Cascade fail the
    // referring file then.
    deps_.push_back(Dep{ctx.File(), ctx.Path(), file});
    return it->second.get();
  }

  Asset* CandidateAssetByGuid(std::string_view guid, DecodeContext& ctx) {
    const auto it = guids_.find(std::string(guid));
    if (it == guids_.end()) {
      ctx.Error("no asset with guid " + Quoted(guid));
      return nullptr;
    }
    deps_.push_back(Dep{ctx.File(), ctx.Path(), it->second.file});
    return it->second.asset;
  }

  ContentTemplate* CandidateTemplate(const std::string& file, DecodeContext& ctx) {
    // Every file of the template kind is in this map, checked or not, so holding a reference to a
    // template does not require its content to be checked first. Instantiating one does, through
    // TemplateOutline.
    const auto it = templates_.find(file);
    if (it == templates_.end()) {
      ctx.Error(NotA(file, "template"));
      return nullptr;
    }
    deps_.push_back(Dep{ctx.File(), ctx.Path(), file});
    return it->second.get();
  }

  const OutlineNode* TemplateOutline(const std::string& file, DecodeContext& ctx) {
    if (templates_.count(file) == 0) {
      CandidateTemplate(file, ctx);  // reports the problem
      return nullptr;
    }
    FileInfo& info = files_.at(file);
    // True while a check of this template is still on the stack. If A instantiates B and B
    // instantiates A, checking A leads to B and back here for A, and the error ends the recursion.
    if (info.checking) {
      ctx.Error("template " + Quoted(file) + " instantiates itself");
      return nullptr;
    }
    // Checks on demand, so templates may be nested whatever their file order; one already checked
    // returns at once.
    CheckTemplate(file);
    if (!info.valid) {
      ctx.Error("template " + Quoted(file) + " has errors");
      return nullptr;
    }
    deps_.push_back(Dep{ctx.File(), ctx.Path(), file});
    // A template's tree is made with a single root, so the first outline is the whole template.
    // The pointer leads into a map whose entries do not move.
    return &outlines_.at(file).front();
  }

  const TypeRegistry& Registry() const { return registry_; }

 private:
  // kBroken stands for files that could not be read, parsed or sorted. They stay in the file map
  // so that references to them say "has errors".
  enum class Kind { kAsset, kTemplate, kScene, kBroken };
  struct FileInfo {
    Kind kind = Kind::kTemplate;
    Json json;
    // Starts true and is only ever turned false, which is what lets the loop in Cascade come to an
    // end.
    bool valid = true;
    bool checked = false;
    bool checking = false;
    // Null until MakeAssets finds a type that can be created; the field check skips assets without
    // one.
    const TypeEntry* assetType = nullptr;
  };
  // One reference: `from` names `target` at the JSON path `path`, where a failure of the target is
  // reported.
  struct Dep {
    std::string from;
    std::string path;
    std::string target;
  };
  struct GuidOwner {
    std::string file;
    Asset* asset;
  };

  std::vector<ContentError>& ErrorsOf(const std::string& file) { return errors_[file]; }

  void Fail(const std::string& file, std::string path, std::string problem) {
    ErrorsOf(file).push_back(ContentError{file, std::move(path), std::move(problem)});
    // The build list is not kept among the files, so there may be no entry to mark.
    if (auto it = files_.find(file); it != files_.end()) it->second.valid = false;
  }

  void Broken(const std::string& file, std::string problem, std::string path = "") {
    FileInfo info;
    info.kind = Kind::kBroken;
    info.valid = false;
    files_.emplace(file, std::move(info));
    Fail(file, std::move(path), std::move(problem));
  }

  // The problem with a reference to `file`, which is not of the kind wanted.
  std::string NotA(const std::string& file, std::string_view kind) const {
    const auto known = files_.find(file);
    if (known == files_.end()) return "no " + std::string(kind) + " " + Quoted(file);
    if (known->second.kind == Kind::kBroken) return Quoted(file) + " has errors";
    return Quoted(file) + " is not " + (kind == "asset" ? "an " : "a ") + std::string(kind);
  }

  void ReadFiles() {
    std::error_code ec;
    std::vector<std::filesystem::path> paths;
    for (auto it = std::filesystem::recursive_directory_iterator(library_.dir_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_regular_file() && it->path().extension() == ".json") paths.push_back(it->path());
    }
    for (const auto& path : paths) {
      // Forward slashes on every platform, so the keys match the paths written in content.
      const std::string file = path.lexically_relative(library_.dir_).generic_string();
      std::ifstream in(path, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      // An empty file sets the failure flag of `text`, not of `in`, so it gets past this test and
      // is left to the steps below.
      if (!in) {
        Broken(file, "cannot be read");
        continue;
      }
      // Looks at the raw text, before the parser builds anything from it.
      if (const auto problem = JsonLimitProblem(text.view(), true)) {
        Broken(file, *problem);
        continue;
      }
      Json json;
      RepeatedKeyWatch repeats;
      try {
        // Passed by reference because the parser stores its callback by value; a copy would keep
        // the problem found to itself. The two flags turn on exceptions and let comments through.
        json = Json::parse(text.view(), std::ref(repeats), true, true);
      } catch (const nlohmann::json::exception& e) {
        Broken(file, ParseProblem(e));
        continue;
      }
      if (const auto& repeat = repeats.Problem()) {
        Broken(file, repeat->problem, repeat->path);
        continue;
      }
      if (file == kBuildList) {
        buildList_ = std::move(json);
        hasBuildList_ = true;
        continue;
      }
      FileInfo info;
      // The order decides: an object with both "objects" and "type" is a scene, and an object with
      // neither is a template.
      if (json.is_array() || (json.is_object() && json.contains("objects"))) {
        info.kind = Kind::kScene;
      } else if (json.is_object() && json.contains("type")) {
        info.kind = Kind::kAsset;
      } else if (json.is_object()) {
        info.kind = Kind::kTemplate;
      } else {
        Broken(file, "expected a scene, a template or an asset, got " + JsonKindName(json));
        continue;
      }
      info.json = std::move(json);
      files_.emplace(file, std::move(info));
    }
  }

  // FNV-1a over every file's path and parsed JSON in path order: comments and layout do
  // not count, any change of what the game reads does.
  std::string Fingerprint() const {
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](std::string_view bytes) {
      for (const char c : bytes) {
        // Without the cast a byte above 127 could be negative and would flip the upper bits of the
        // hash as well.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
      }
      hash ^= 0xffu;  // ends the piece, so "ab","c" differs from "a","bc"
      hash *= 1099511628211ull;
    };
    if (hasBuildList_) {
      add(kBuildList);
      add(buildList_.dump());
    }
    for (const auto& [file, info] : files_) {
      add(file);
      // A broken file kept no JSON, so it adds its path and the text "null".
      add(info.json.dump());
    }
    // Padded to 16 digits: a hash of 0x1a reads "000000000000001a".
    return fmt::format("{:016x}", hash);
  }

  void MakeAssets() {
    for (auto& [file, info] : files_) {
      if (info.kind == Kind::kTemplate) {
        // The single root has an empty path, since the template's object is the whole file.
        templates_.emplace(file, std::make_unique<ContentTemplate>(
                                     library_, file, ObjectTree(file, {{info.json, {}}})));
      }
      if (info.kind != Kind::kAsset) continue;
      const Json& json = info.json;
      // Present for certain: ReadFiles calls a file an asset only when it has this key.
      const Json& type = json.at("type");
      if (!type.is_string()) {
        Fail(file, "type", "expected a string, got " + JsonKindName(type));
      } else if ((info.assetType = registry_.FindAsset(type.get<std::string>())) == nullptr) {
        Fail(file, "type", "unknown asset type " + Quoted(type.get<std::string>()));
      } else if (!info.assetType->makeAsset) {
        Fail(file, "type", "asset type " + Quoted(info.assetType->name) + " is abstract");
        // Forgets the abstract type, so the field check treats the asset like one of an unknown
        // type.
        info.assetType = nullptr;
      }
      // Looked at even when the type has failed, so that both problems show up in one load.
      const auto guid = json.find("guid");
      std::string guidText;
      if (guid == json.end()) {
        Fail(file, "", "an asset needs a \"guid\"");
      } else if (!guid->is_string() || guid->get<std::string>().empty()) {
        // Files come in path order, so of two assets with the same guid the earlier path keeps it,
        // provided that asset was created.
        Fail(file, "guid", "expected a non-empty string, got " + JsonKindName(*guid));
      } else if (const auto used = guids_.find(guid->get<std::string>()); used != guids_.end()) {
        Fail(file, "guid",
             "guid " + Quoted(guid->get<std::string>()) + " is already used by " +
                 Quoted(used->second.file));
      } else {
        guidText = guid->get<std::string>();
      }
      // No instance is made, but an asset that failed just on its guid keeps its type and still
      // has its fields checked.
      if (!info.valid) continue;
      std::unique_ptr<Asset> asset = info.assetType->makeAsset();
      asset->SetGuid(guidText);
      // "items/sword.json" gets the name "sword".
      asset->SetName(std::filesystem::path(file).stem().string());
      // The raw pointer outlasts the later move into the library, which hands over ownership and
      // leaves the asset where it is.
      guids_.emplace(guidText, GuidOwner{file, asset.get()});
      assets_.emplace(file, std::move(asset));
    }
  }

  void CheckAssetFields(const std::string& file);
  void ReadAssetFields(const std::string& file);

  void CheckTemplate(const std::string& file);
  void CheckScene(const std::string& file);

  std::vector<std::string> ReadBuildList() {
    std::vector<std::string> build;
    if (!hasBuildList_) return build;
    const std::string file(kBuildList);
    if (!buildList_.is_array()) {
      Fail(file, "", "expected an array of scene files, got " + JsonKindName(buildList_));
      return build;
    }
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
      const Json& entry = buildList_[i];
      const std::string at = std::to_string(i);
      if (!entry.is_string()) {
        Fail(file, at, "expected a scene file, got " + JsonKindName(entry));
        continue;
      }
      std::string problem;
      const std::string scene = NormalizeContentPath(entry.get<std::string>(), problem);
      const auto known = files_.find(scene);
      // An empty result means the path could not be normalized, and `problem` then says why, so
      // this comes before the lookup's outcome.
      if (scene.empty()) {
        Fail(file, at, problem);
      } else if (known == files_.end()) {
        Fail(file, at, "no scene " + Quoted(scene));
      } else if (known->second.kind != Kind::kScene) {
        Fail(file, at, Quoted(scene) + " is not a scene");
      } else {
        // A scene with errors is listed as well; Publish gives it an entry without a tree.
        build.push_back(scene);
        continue;
      }
      build.emplace_back();  // keeps the build indices of the scenes after it
    }
    return build;
  }

  // A file that references a file with problems is left out too.
  void Cascade() {
    // Repeats until nothing changes, because a failure can travel several steps. If A uses B and B
    // uses a broken C, one pass may reach just B, and the next then reaches A. Circular references
    // are no problem, as a file fails at most once.
    for (bool changed = true; changed;) {
      changed = false;
      for (const auto& dep : deps_) {
        FileInfo& from = files_.at(dep.from);
        if (from.valid && !files_.at(dep.target).valid) {
          from.valid = false;
          changed = true;
        }
      }
    }
    // Runs after the failures have settled, so each reference to a failed file is reported at its
    // own place, even in files that were invalid already.
    for (const auto& dep : deps_) {
      const FileInfo& target = files_.at(dep.target);
      if (target.valid) continue;
      ErrorsOf(dep.from).push_back(
          ContentError{dep.from, dep.path,
                       (target.kind == Kind::kAsset ? "asset " : "template ") + Quoted(dep.target) +
                           " has errors"});
    }
  }

  void Publish(const std::vector<std::string>& build) {
    // Fills the fields of all valid assets before any is moved: the resolver takes its pointers
    // from `assets_`, and a moved entry would give null.
    for (auto& [file, asset] : assets_) {
      if (files_.at(file).valid) ReadAssetFields(file);
    }
    for (auto& [file, asset] : assets_) {
      if (!files_.at(file).valid) continue;
      library_.guids_.emplace(asset->Guid(), asset.get());
      library_.assets_.emplace(file, std::move(asset));
    }
    // Only ownership changes hands, so template pointers already stored in asset fields still lead
    // to the same objects.
    for (auto& [file, t] : templates_) {
      if (files_.at(file).valid) library_.templates_.emplace(file, std::move(t));
    }
    std::vector<ContentScenes::Entry> entries;
    for (const auto& file : build) {
      const auto it = scenes_.find(file);
      // Covers an empty placeholder, a scene that never got a tree and a scene with errors; all
      // three become entries with a null tree.
      const bool ok = it != scenes_.end() && files_.at(file).valid;
      entries.push_back(ContentScenes::Entry{file, ok ? it->second : nullptr});
    }
    library_.scenes_ = std::make_unique<ContentScenes>(library_, std::move(entries));
    // A template placed twice can show the same problem twice.
    std::set<std::string> seen;
    for (auto& [file, list] : errors_) {
      for (auto& e : list) {
        if (seen.insert(e.ToString()).second) library_.errors_.push_back(std::move(e));
      }
    }
  }

  ContentLibrary& library_;
  const TypeRegistry& registry_;
  // Being a map, it gives path order whatever order the disk lists files in, and references to its
  // entries survive later insertions.
  std::map<std::string, FileInfo> files_;
  // Checks hold a reference to one file's list while nested template checks add lists for others;
  // a map keeps that reference good.
  std::map<std::string, std::vector<ContentError>> errors_;
  std::vector<Dep> deps_;
  std::map<std::string, std::unique_ptr<Asset>> assets_;
  // Borrows its asset pointers; `assets_` owns the instances until Publish.
  std::map<std::string, GuidOwner> guids_;
  std::map<std::string, std::unique_ptr<ContentTemplate>> templates_;
  std::map<std::string, std::vector<OutlineNode>> outlines_;
  std::map<std::string, std::shared_ptr<const ObjectTree>> scenes_;
  Json buildList_;
  bool hasBuildList_ = false;
};

namespace {

// References while loading: assets and templates among the files being loaded, objects
// by the outline of the file (assets have none).
class LoadResolver final : public RefResolver {
 public:
  // `outline` is null for assets, which have no objects around them. Otherwise it is borrowed and
  // must outlive the resolver.
  LoadResolver(ContentLoader& loader, const std::vector<OutlineNode>* outline)
      : loader_(loader), outline_(outline) {}

  bool CheckObject(std::string_view path, DecodeContext& ctx) override {
    return Outline(path, ctx) != nullptr;
  }
  bool CheckComponent(std::string_view path, std::string_view typeName, const ComponentTest& test,
                      DecodeContext& ctx) override {
    const OutlineNode* node = Outline(path, ctx);
    if (node == nullptr) return false;
    // Stays null when the reference names no type; then the field's own test alone decides.
    const TypeEntry* named = nullptr;
    if (!typeName.empty()) {
      named = loader_.Registry().FindComponent(typeName);
      if (named == nullptr) {
        ctx.Error("unknown component type " + Quoted(typeName));
        return false;
      }
      // A named type must itself fit the field, so a wrong name is reported as such and not as a
      // missing component.
      if (!test.accepts(*named)) {
        ctx.Error(std::string(typeName) + " is not a " + test.typeName);
        return false;
      }
    }
    for (const OutlineComponent& c : node->components) {
      // One fitting component on the object is enough.
      if (AcceptsComponent(loader_.Registry(), *c.entry, named, test)) return true;
    }
    ctx.Error("object " + Quoted(path) + " has no " +
              (typeName.empty() ? test.typeName : std::string(typeName)) + " component");
    return false;
  }
  GameObject* FindObject(std::string_view /*path*/, DecodeContext& ctx) override {
    ctx.Error("scene objects cannot be referenced here");
    return nullptr;
  }
  Component* FindComponent(std::string_view path, std::string_view typeName,
                           const ComponentTest& test, DecodeContext& ctx) override {
    // Run for its error messages; while loading there are outlines but no built components, so the
    // answer is null either way.
    CheckComponent(path, typeName, test, ctx);
    return nullptr;
  }
  Asset* FindAsset(const std::string& file, DecodeContext& ctx) override {
    // The asset returned may not have its own fields read yet; its address is final, its content
    // is not.
    return loader_.CandidateAsset(file, ctx);
  }
  Asset* FindAssetByGuid(std::string_view guid, DecodeContext& ctx) override {
    return loader_.CandidateAssetByGuid(guid, ctx);
  }
  Template* FindTemplate(const std::string& file, DecodeContext& ctx) override {
    return loader_.CandidateTemplate(file, ctx);
  }

 private:
  const OutlineNode* Outline(std::string_view path, DecodeContext& ctx) const {
    if (outline_ == nullptr) {
      ctx.Error("scene objects can only be referenced from scenes and templates");
      return nullptr;
    }
    // The origin is the object being decoded, from which relative paths are followed.
    const OutlineNode* node = FindOutline(*outline_, ctx.Origin(), path);
    if (node == nullptr) ctx.Error("no object " + Quoted(path));
    return node;
  }
  ContentLoader& loader_;
  const std::vector<OutlineNode>* outline_;
};

// Lets an object tree under check ask the loader for the outlines of the templates it
// instantiates, and for a resolver over its own objects.
class LoadTreeEnv final : public ObjectTreeEnv {
 public:
  explicit LoadTreeEnv(ContentLoader& loader) : loader_(loader) {}
  const OutlineNode* TemplateOutline(const std::string& file, DecodeContext& ctx) override {
    return loader_.TemplateOutline(file, ctx);
  }
  std::unique_ptr<RefResolver> MakeResolver(const std::vector<OutlineNode>& roots) override {
    // Keeps the address of `roots`, so the outline must stay in place while the resolver is in
    // use.
    return std::make_unique<LoadResolver>(loader_, &roots);
  }

 private:
  ContentLoader& loader_;
};

}  // namespace

void ContentLoader::CheckAssetFields(const std::string& file) {
  FileInfo& info = files_.at(file);
  if (info.assetType == nullptr) return;
  LoadResolver refs(*this, nullptr);
  DecodeContext ctx(registry_, ErrorsOf(file), file, DecodeContext::Mode::kCheck, &refs);
  // Checks without writing, hence the null target. "type" and "guid" are named because MakeAssets
  // has dealt with them.
  ctx.DecodeFields(*info.assetType, info.json, nullptr, {"type", "guid"});
  if (ctx.ErrorCount() > 0) info.valid = false;
}

void ContentLoader::ReadAssetFields(const std::string& file) {
  FileInfo& info = files_.at(file);
  LoadResolver refs(*this, nullptr);
  // Expects a file that passed the check and still owns its instance in `assets_`, so Publish
  // calls it before moving anything.
  DecodeContext ctx(registry_, ErrorsOf(file), file, DecodeContext::Mode::kRead, &refs);
  Asset& asset = *assets_.at(file);
  ctx.DecodeFields(*info.assetType, info.json, info.assetType->assetData(asset), {"type", "guid"});
}

void ContentLoader::CheckTemplate(const std::string& file) {
  FileInfo& info = files_.at(file);
  // Each template is checked once: the second test stops re-entry from a nested instance, the
  // first keeps its problems from being reported again.
  if (info.checked || info.checking) return;
  info.checking = true;
  LoadTreeEnv env(*this);
  auto outline = templates_.at(file)->Tree().Check(registry_, env, ErrorsOf(file));
  info.checking = false;
  info.checked = true;
  if (outline) {
    // Stored on success alone, so callers must look at `valid` before they take an outline.
    outlines_.emplace(file, std::move(*outline));
  } else {
    info.valid = false;
  }
}

void ContentLoader::CheckScene(const std::string& file) {
  FileInfo& info = files_.at(file);
  std::vector<ObjectTree::Root> roots;
  const Json* list = &info.json;
  std::vector<std::string> prefix;
  if (info.json.is_object()) {
    for (const auto& item : info.json.items()) {
      // Marks the scene invalid but goes on, so problems in its objects are reported in the same
      // load.
      if (item.key() != "objects") Fail(file, item.key(), "unknown key " + Quoted(item.key()));
    }
    list = &info.json.at("objects");
    // Keeps error paths true to the file: the first object is at "objects/0" here, but at "0" in a
    // scene written as a plain array.
    prefix.push_back("objects");
    if (!list->is_array()) {
      Fail(file, "objects", "expected an array of objects, got " + JsonKindName(*list));
      return;
    }
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    auto path = prefix;
    path.push_back(std::to_string(i));
    roots.push_back(ObjectTree::Root{(*list)[i], std::move(path)});
  }
  auto tree = std::make_shared<const ObjectTree>(file, std::move(roots));
  LoadTreeEnv env(*this);
  if (!tree->Check(registry_, env, ErrorsOf(file))) info.valid = false;
  // Kept even when the check failed; Publish consults `valid` before using it.
  scenes_.emplace(file, std::move(tree));
}

ContentLibrary::ContentLibrary(const TypeRegistry& registry, std::filesystem::path dir)
    : registry_(registry), dir_(std::move(dir)) {
  // All loading happens here; the loader is a temporary, gone once its results have moved into
  // this library.
  ContentLoader(*this).Run();
  if (scenes_ == nullptr)
    scenes_ = std::make_unique<ContentScenes>(*this, std::vector<ContentScenes::Entry>{});
}

ContentLibrary::~ContentLibrary() = default;

std::string ContentLibrary::Normal(std::string_view file) {
  std::string problem;
  // Drops the message, so a path that cannot be normalized simply finds nothing in a lookup.
  return NormalizeContentPath(file, problem);
}

Handle<Template> ContentLibrary::FindTemplate(std::string_view file) const {
  return Handle<Template>(TemplateAt(Normal(file)));
}

std::vector<Handle<Asset>> ContentLibrary::Assets() const {
  std::vector<Handle<Asset>> out;
  for (const auto& [file, asset] : assets_) out.emplace_back(asset.get());
  return out;
}

std::vector<std::pair<std::string, Handle<Asset>>> ContentLibrary::AssetFiles() const {
  std::vector<std::pair<std::string, Handle<Asset>>> out;
  for (const auto& [file, asset] : assets_) out.emplace_back(file, Handle<Asset>(asset.get()));
  return out;
}

void ContentLibrary::StartAssets(Prefs& prefs, World* world) {
  if (started_) return;
  // Set before the loop, so a call made from within OnLoaded returns at once instead of starting
  // the assets again.
  started_ = true;
  for (const auto& [file, asset] : assets_) {
    AssetContext context{prefs, world, file};
    try {
      asset->OnLoaded(context);
    } catch (const std::exception& e) {
      // A failure is logged and the loop goes on, so one asset does not keep the others from
      // starting.
      Log::Error(fmt::format("Asset {} failed to load: {}", file, e.what()), file);
    }
  }
}

Asset* ContentLibrary::AssetAt(std::string_view file) const {
  // Compares with the stored key as it is; a caller with a path from outside has to normalize it
  // first, as FindTemplate does.
  const auto it = assets_.find(file);
  return it != assets_.end() ? it->second.get() : nullptr;
}

Asset* ContentLibrary::AssetWithGuid(std::string_view guid) const {
  const auto it = guids_.find(guid);
  // The pointer is borrowed: the library owns the asset. Null means that no valid asset has this
  // guid.
  return it != guids_.end() ? it->second : nullptr;
}

ContentTemplate* ContentLibrary::TemplateAt(std::string_view file) const {
  const auto it = templates_.find(file);
  return it != templates_.end() ? it->second.get() : nullptr;
}

}  // namespace engine
