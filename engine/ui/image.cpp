/*
 * Registers the image component for content: its two enums by name, then its own fields.
 */
#include "engine/ui/image.h"

#include "engine/content/type_registry.h"

namespace engine {

void Image::RegisterType(TypeRegistry& registry) {
  registry.Enum<Type>("Image.Type")
      .Value("Simple", Type::kSimple)
      .Value("Sliced", Type::kSliced)
      .Value("Tiled", Type::kTiled)
      .Value("Filled", Type::kFilled);
  registry.Enum<FillMethod>("Image.FillMethod")
      .Value("Horizontal", FillMethod::kHorizontal)
      .Value("Vertical", FillMethod::kVertical)
      .Value("Radial90", FillMethod::kRadial90)
      .Value("Radial180", FillMethod::kRadial180)
      .Value("Radial360", FillMethod::kRadial360);
  // Graphic is named as the base, so colour and raycastTarget come from its registration and are
  // not repeated here. The field names and enum names are what content uses, so renaming one
  // leaves existing content without a match.
  registry.Component<Image>("Image")
      .Base<Graphic>()
      .Field("sprite", &Image::sprite_)
      // "type" names the component itself.
      .Field("imageType", &Image::type_)
      .Field("fillMethod", &Image::fillMethod_)
      .Field("fillClockwise", &Image::fillClockwise_)
      .Field("fillOrigin", &Image::fillOrigin_)
      .Field("preserveAspect", &Image::preserveAspect_)
      .Field("fillAmount", &Image::fillAmount_);
}

}  // namespace engine
