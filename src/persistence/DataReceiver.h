#pragma once
// A component that is handed one entry of the save record and keeps it: the
// hire pads and upgrade pads implement DataReceiver of their entry type.
#include <memory>

template <class VO>
class DataReceiver {
 public:
  virtual ~DataReceiver() = default;
  virtual void SetData(std::shared_ptr<VO> entry) = 0;
};
