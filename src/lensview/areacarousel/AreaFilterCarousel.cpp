/*
 * Fills a carousel with cells and keeps the selected magic and the centred panel in step. Two maps
 * carry this: a centred panel's index leads to an id for `ChangeArMagic`, and the selected id
 * leads back to an index for `GoToPanel`. The selection itself lives in the AR status and is read
 * afresh when needed. `BindUi` has to run before `SetupEvent` and the fill, as both use the
 * carousel it finds.
 */
#include "lensview/areacarousel/AreaFilterCarousel.h"

#include "ar/effects/ArMagicTrackingService.h"
#include "ar/state/IArStatusManager.h"
#include "lensview/areacarousel/IAreaFilterCellController.h"
#include "platform/core/loop/Waits.h"
#include "platform/inject/Container.h"
#include "platform/scene/templates/Template.h"
#include "platform/widgets/controls/Carousel.h"

namespace miravo {

void AreaFilterCarousel::Inject(const Injector& inject) {
  inject(_diContainer, _areaTargetMagicArService, _arStatusManager);
}

void AreaFilterCarousel::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("_cellTemplate", _cellTemplate);
}

Ref<SceneObject> AreaFilterCarousel::gameObject() const { return Owner(); }

void AreaFilterCarousel::InitCarousel(AreaFilters enabledArFilters) {
  BindUi(std::move(enabledArFilters));
  SetupEvent();
  // Not awaited, so `_isInitialized` says that a fill was started, not that the selection is
  // centred.
  Setup().Forget();
  _isInitialized = true;
}

Task<> AreaFilterCarousel::Setup() { co_await InstantiateFilterItems(); }

void AreaFilterCarousel::BindUi(AreaFilters enabledArFilters) {
  // Filling again without a close first still replaces the cells.
  if (!_cellControllerDict.empty()) OnClose();
  // Replaced only after the close above, which still needs the earlier carousel and cells.
  _arFilters = std::move(enabledArFilters);
  _carousel = Owner().GetComponent<Carousel>();
}

void AreaFilterCarousel::SetupEvent() {
  if (!_carousel) return;
  // A fill that follows another without a close must not select twice per centring.
  _carousel->OnPanelCentered.Remove(this, &AreaFilterCarousel::InvokeLensViewChangeArFilter);
  _carousel->OnPanelCentered.Add(this, &AreaFilterCarousel::InvokeLensViewChangeArFilter);
}

Task<> AreaFilterCarousel::InstantiateFilterItems() {
  // Cleared before the check below, so a fill that stops there leaves no cells or indexes of an
  // earlier one.
  _cellControllerDict.clear();
  _filterItemIndexDict.clear();
  _filterIndexItemDict.clear();
  if (!_carousel || !_cellTemplate) {
    Log::Error("[" + TypeName(typeid(*this)) +
               "] The carousel or its cell template is missing: no cells.");
    co_return;
  }
  // Counts along with the panels added at the back: the third id gets index 2. This matches the
  // panel's position only if the carousel starts out empty.
  int index = 0;
  for (const auto& [id, filter] : _arFilters) {
    const Ref<SceneObject> panel = _carousel->AddToBack(
        _diContainer->Instantiate(*_cellTemplate, _carousel->Content().Owner()));
    const Ref<IAreaFilterCellController> cell = CellOf(*panel);
    if (!cell) {
      throw InvalidDataError("The cell template " + _cellTemplate->Path() +
                             " has no cell controller of " + TypeName(typeid(*this)) + ".");
    }
    // Named after its magic, so that a cell can be told apart in the tree and in tours.
    panel->SetName(id);
    // The cell gets this carousel as its controller, so a tap on it comes back here as a choice of
    // filter.
    cell->Init(id, filter, Ref<IFilterController>(this));
    _cellControllerDict[id] = cell;
    _filterItemIndexDict[id] = index;
    _filterIndexItemDict[index] = id;
    ++index;
  }
  // An inactive carousel is not centred here; `OnEnable` does it once the object is shown.
  if (Owner().IsActiveInHierarchy()) co_await GoToPanelWaitAFrame();
}

Task<> AreaFilterCarousel::GoToPanel() {
  if (!_carousel) co_return;
  const std::string& selected = _arStatusManager->CurrentStatus()->SelectedFilterId;
  if (selected.empty()) {
    _carousel->GoToPanel(1);
    co_return;
  }
  const auto found = _filterItemIndexDict.find(selected);
  // A selected id without a cell leaves the carousel where it is.
  if (found != _filterItemIndexDict.end()) _carousel->GoToPanel(found->second);
}

Task<> AreaFilterCarousel::GoToPanelWaitAFrame() {
  co_await NextFrame();
  co_await GoToPanel();
}

void AreaFilterCarousel::OnEnable() {
  if (_isInitialized) GoToPanelWaitAFrame().Forget();
}

void AreaFilterCarousel::InvokeLensViewChangeArFilter(int currentIndex, int /*prevIndex*/) {
  // `at` throws for an index without a cell, so the index map must cover every panel that can be
  // centred.
  _areaTargetMagicArService->ChangeArMagic(_filterIndexItemDict.at(currentIndex));
}

bool AreaFilterCarousel::SelectOrCentre(const std::string& filterId) {
  if (_arStatusManager->CurrentStatus()->SelectedFilterId == filterId) return true;
  _areaTargetMagicArService->ChangeArMagic(filterId);
  // `GoToPanel` reads the selection from the status again, so the change of magic has to come
  // first.
  GoToPanel().Forget();
  return false;
}

void AreaFilterCarousel::OnClose() {
  if (!_carousel) return;
  for (const auto& [id, cell] : _cellControllerDict) {
    if (cell) cell->OnClose();
    // Panels go from the back while cells close in id order, so the two match in number, not one
    // by one. The dictionary stays filled until the next fill, so a repeated close walks the same
    // cells again, and the count stops it at an empty carousel.
    if (_carousel->PanelCount() > 0) _carousel->RemoveFromBack();
  }
  _carousel->GoToPanel(0);
  _carousel->OnPanelCentered.Remove(this, &AreaFilterCarousel::InvokeLensViewChangeArFilter);
}

}  // namespace miravo
