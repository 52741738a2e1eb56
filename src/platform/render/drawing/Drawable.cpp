/*
 * Appends a shown drawable to the pipeline's list, whose order settles ties.
 */
#include "platform/render/drawing/Drawable.h"

#include "platform/render/drawing/RenderPipeline.h"

namespace miravo {

void Drawable::Show() { AppWide<RenderPipeline>()._drawables.PushBack(*this); }

}  // namespace miravo
