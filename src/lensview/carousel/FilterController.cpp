/*
 * Fills a carousel with one cell per valid lens and keeps the centred panel and the selected lens
 * in step. A panel coming to rest is looked up by index and reported to the AR status; a selection
 * change coming back is looked up by id and sets the arrows. The two index maps that serve this
 * are filled together with the cells, and they hold only while the cells keep the carousel's panel
 * order. Init starts the cycle and OnClose ends it.
 */
#include "lensview/carousel/FilterController.h"

#include "ar/filters/LensViewFilterProvider.h"
#include "ar/state/IArStatusManager.h"
#include "content/config/ArConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "lensview/carousel/FilterCellController.h"
#include "platform/inject/Container.h"
#include "platform/scene/templates/Template.h"
#include "platform/widgets/controls/Carousel.h"

namespace miravo {

void FilterController::Inject(const Injector& inject) {
  inject(_container, _lensViewFilterProvider, _configLoader, _arStatusManager);
}

void FilterController::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("_filterCellTemplate", _filterCellTemplate);
}

// The carousel is bound first because SetupEvent subscribes to it. Filling comes last and may
// still be running when this returns; selection changes heard before then find no index and are
// ignored, which the call at the end of the fill makes up for.
void FilterController::Init() {
  BindUi();
  SetupEvent();
  Setup().Forget();
}

void FilterController::BindUi() { _carousel = Owner().GetComponent<Carousel>(); }

Task<> FilterController::Setup() { co_await InstantiateFilterItemCell(); }

void FilterController::SetupEvent() {
  _arStatusManager->OnSelectedFilterChanged.Add(this, &FilterController::OnSelectedFilterChanged);
  if (_carousel) _carousel->OnPanelCentered.Add(this, &FilterController::InvokeLensViewChange);
}

Task<> FilterController::InstantiateFilterItemCell() {
  const auto settings =
      co_await _configLoader->GetAsync<ImageTrackingArFilterRepositorySettingDataModel>(false);
  const auto filters =
      co_await _lensViewFilterProvider->GetValidArFilters<ImageTargetArFilterJsonModel>(settings);
  // Emptied only after both waits, so the maps are cleared and refilled without a suspension in
  // between.
  _filterCellControllerDict.clear();
  _filterItemIndexDict.clear();
  _filterIndexItemDict.clear();
  if (!_carousel || !_filterCellTemplate) {
    Log::Error("[FilterController] The carousel or its cell template is missing: no lens cells.");
    co_return;
  }
  int index = 0;
  for (const auto& [id, filter] : filters) {
    // The index counts from 0 and must equal the cell's panel number: lenses a, b and c become
    // panels 0, 1 and 2. Panels left in the carousel from before would shift every lookup.
    const Ref<SceneObject> cell = _carousel->AddToBack(
        _container->Instantiate(*_filterCellTemplate, _carousel->Content().Owner()));
    const auto controller = cell->GetComponent<FilterCellController>();
    if (!controller) {
      throw InvalidDataError("The lens cell template has no FilterCellController.");
    }
    // Named after its lens, so that a cell can be told apart in the tree and in tours.
    cell->SetName(id);
    controller->Init(filter, this);
    _filterCellControllerDict[id] = controller;
    _filterItemIndexDict[id] = index;
    _filterIndexItemDict[index] = id;
    ++index;
  }
  // A view opened again on the lens it was left on hears of no change, and its arrows are the
  // template's until they are set here.
  const std::string selected = _arStatusManager->CurrentStatus()->SelectedFilterId;
  OnSelectedFilterChanged(selected, selected);
}

// Reports the centred lens only; the arrows follow through OnSelectedFilterChanged. An index
// without a lens is ignored.
void FilterController::InvokeLensViewChange(int currentIndex, int /*prevIndex*/) {
  const auto found = _filterIndexItemDict.find(currentIndex);
  if (found != _filterIndexItemDict.end()) _arStatusManager->ReportFilterChange(found->second);
}

// Hides the arrow that would lead past an end. With three panels, index 0 hides the previous
// button, index 2 hides the next one (2 + 1 equals 3), and index 1 shows both; a single lens hides
// both. An id without a cell leaves the arrows as they are.
void FilterController::OnSelectedFilterChanged(const std::string& newFilterId,
                                               const std::string& /*prevFilterId*/) {
  const auto found = _filterItemIndexDict.find(newFilterId);
  if (found == _filterItemIndexDict.end() || !_carousel) return;
  const int index = found->second;
  if (const auto& previous = _carousel->PreviousButton()) previous->Owner().SetActive(index != 0);
  if (const auto& next = _carousel->NextButton()) {
    next->Owner().SetActive(index + 1 != _carousel->PanelCount());
  }
}

// Moves the carousel without touching the selection, which changes once the panel is centred and
// InvokeLensViewChange reports it.
void FilterController::SnapToFilterButton(const std::string& filterId) {
  const auto found = _filterItemIndexDict.find(filterId);
  if (found != _filterItemIndexDict.end() && _carousel) _carousel->GoToPanel(found->second);
}

// Each cell drops its button listeners before its object is destroyed. The carousel goes back to
// panel 0 only after all cells have been deactivated, and both subscriptions made in SetupEvent
// are undone here, so that a reopened view does not hear events twice.
void FilterController::OnClose() {
  for (const auto& [id, cell] : _filterCellControllerDict) {
    if (!cell) continue;
    cell->OnClose();
    cell->Owner().Destroy();
    // The carousel stops counting it at once, so that it comes to rest on a panel that stays.
    cell->Owner().SetActive(false);
  }
  if (_carousel) {
    _carousel->GoToPanel(0);
    _carousel->OnPanelCentered.Remove(this, &FilterController::InvokeLensViewChange);
  }
  _arStatusManager->OnSelectedFilterChanged.Remove(this,
                                                   &FilterController::OnSelectedFilterChanged);
}

}  // namespace miravo
