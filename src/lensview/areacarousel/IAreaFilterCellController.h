#pragma once

#include <string>

#include "platform/core/lifetime/Ref.h"

namespace miravo {

class IFilterController;
class RududAvurArFilterData;

/// One cell of an area carousel. The carousel calls `Init` once, right after making the cell,
/// and `OnClose` before removing it; `OnClose` may come twice and is harmless then.
class IAreaFilterCellController {
 public:
  virtual ~IAreaFilterCellController() = default;

  virtual void Init(const std::string& filterId, Ref<RududAvurArFilterData> arFilterData,
                    Ref<IFilterController> filterController) = 0;
  virtual void OnClose() = 0;
};

/// A cell of the magic edition's carousels: a lens cell or a choose-magic card.
class IRududAvurFilterCellController : public IAreaFilterCellController {};

/// A cell of the venue edition's carousel.
class ISelvikFilterCellController : public IAreaFilterCellController {};

}  // namespace miravo
