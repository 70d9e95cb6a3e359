#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/content_error.h"
#include "engine/content/content_scenes.h"
#include "engine/content/content_template.h"
#include "engine/objects/tracked.h"

namespace engine {

class Prefs;
class TypeRegistry;
class World;

// Every file of a content folder, checked and loaded:
//   assets     JSON objects with "type" (a registered asset type), "guid" and fields
//   templates  one object tree (see ObjectTree)
//   scenes     an array of object trees, or {"objects": [...]}
//   build.json the ordered list of scene files (build index = position)
// Paths in content are relative to the folder and never leave it. Everything is checked
// before anything is used; a file with any problem (or that references one) is left out,
// and every problem is listed in Errors() as "file: json/path: problem".
// The registry must outlive the library; handles to its assets and templates stay valid
// for as long as the library lives.
class ContentLibrary {
 public:
  ContentLibrary(const TypeRegistry& registry, std::filesystem::path dir);
  ~ContentLibrary();
  ContentLibrary(const ContentLibrary&) = delete;
  ContentLibrary& operator=(const ContentLibrary&) = delete;

  const TypeRegistry& Registry() const { return registry_; }
  const std::filesystem::path& Dir() const { return dir_; }
  const std::vector<ContentError>& Errors() const { return errors_; }
  bool Ok() const { return errors_.empty(); }
  // A hash of everything read from the folder, in a stable order: another build of the
  // content has another one.
  const std::string& Fingerprint() const { return fingerprint_; }

  // By path relative to the content folder ("items/coin.json"); empty when there is no
  // such asset of type T.
  template <class T = Asset>
  Handle<T> FindAsset(std::string_view file) const {
    return Handle<Asset>(AssetAt(Normal(file))).As<T>();
  }
  template <class T = Asset>
  Handle<T> FindAssetByGuid(std::string_view guid) const {
    return Handle<Asset>(AssetWithGuid(guid)).As<T>();
  }
  Handle<Template> FindTemplate(std::string_view file) const;
  // Every loaded asset, in file order.
  std::vector<Handle<Asset>> Assets() const;
  // The same with each asset's path relative to the content folder.
  std::vector<std::pair<std::string, Handle<Asset>>> AssetFiles() const;
  const ContentScenes& Scenes() const { return *scenes_; }

  // Calls OnLoaded once on every asset, in file order; later calls do nothing. A hook
  // that throws is logged with the asset's file and the others still run.
  void StartAssets(Prefs& prefs, World* world);

  // Lookups by normal-form path, for the loading code.
  Asset* AssetAt(std::string_view file) const;
  Asset* AssetWithGuid(std::string_view guid) const;
  ContentTemplate* TemplateAt(std::string_view file) const;

 private:
  friend class ContentLoader;
  static std::string Normal(std::string_view file);

  const TypeRegistry& registry_;
  std::filesystem::path dir_;
  std::vector<ContentError> errors_;
  std::string fingerprint_;
  std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_;
  std::map<std::string, Asset*, std::less<>> guids_;
  std::map<std::string, std::unique_ptr<ContentTemplate>, std::less<>> templates_;
  std::unique_ptr<ContentScenes> scenes_;
  bool started_ = false;
};

}  // namespace engine
