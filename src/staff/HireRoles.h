#pragma once
// The hireable staff, one pad each: what they serve, which saved list keeps them and the few
// ways they differ.
//   TicketChecker   - the ticket desk's cashier: walks to the desk (a longer walk) and sells.
//   SecurityChecker - the security machine's checker: walks to the machine and checks.
//   TrainCleaner    - the train's cleaner: walks to the train, which then cleans itself; the
//                     first cleaner's payment may also count on the right-hand upgrade sequence.
//   GateTicketChecker - the gate counter's checker: walks to the gate and passes people; its
//                     fill image shows the paid share, refreshed when the player's money rises.
//   TicketFiller    - the desk's ticket supply: no walk, the desk makes its ticket runner where
//                     the figure stood; its price index is a scene value.
#include "persistence/GameData.h"
#include "platform/ui/Ui.h"
#include "staff/HirePad.h"

class GateCounter;
class SecurityMachine;
class TicketMachine;
class TrainManager;

class TicketChecker : public HireRole<TicketCheckerVO> {
 public:
  static constexpr int kPriceIndex = 2;
  static constexpr float kWalkToDeskSeconds = 4.f;  // round the desk to the cashier's side
  ws::Ref<TicketMachine> CIP;
  const char* RoleName() const override { return "cashier"; }
  bool CanServe() const override { return static_cast<bool>(CIP); }

 protected:
  int PriceIndex() const override { return kPriceIndex; }
  float WalkSeconds() const override { return kWalkToDeskSeconds; }
  void StationCall() override;
  void SaveRecord() override;
};

class SecurityChecker : public HireRole<SecurityChekerVO> {
 public:
  static constexpr int kPriceIndex = 2;
  ws::Ref<SecurityMachine> CIP;
  const char* RoleName() const override { return "security_checker"; }
  bool CanServe() const override { return static_cast<bool>(CIP); }

 protected:
  int PriceIndex() const override { return kPriceIndex; }
  void StationCall() override;
  void SaveRecord() override;
};

class GateTicketChecker : public HireRole<GateTicketCheckerVO> {
 public:
  static constexpr int kPriceIndex = 1;
  static constexpr int kStars = 2;  // stars for each payment, the same at every gate
  ws::Ref<GateCounter> CIP;
  ws::Ref<ws::Image> fillImage;  // the paid share of the price
  GateTicketChecker() { starCount = kStars; }
  const char* RoleName() const override { return "gate_checker"; }
  bool CanServe() const override { return static_cast<bool>(CIP); }

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerStay(ws::Collider& other) override;
  void OnTriggerExit(ws::Collider& other) override;

 protected:
  int PriceIndex() const override { return kPriceIndex; }
  void StationCall() override;
  void SaveRecord() override;

 private:
  void ShowPaidShare();
};

class TrainCleaner : public HireRole<TrainCleanerVO> {
 public:
  static constexpr int kPriceIndex = 2;
  ws::Ref<TrainManager> CIP;
  bool isIncrese2 = false;  // each payment here counts on the right-hand upgrade sequence
  const char* RoleName() const override { return "cleaner"; }
  bool CanServe() const override { return static_cast<bool>(CIP); }

 protected:
  int PriceIndex() const override { return kPriceIndex; }
  void StationCall() override;
  void SaveRecord() override;
  void AfterPaid() override;
};

class TicketFiller : public HireRole<TicketFillerVO> {
 public:
  ws::Ref<TicketMachine> CIP;
  int valIndex = 0;  // index of this pad's price in the hire price list
  const char* RoleName() const override { return "runner"; }
  // The desk needs its runner's template to make one.
  bool CanServe() const override;

 protected:
  int PriceIndex() const override { return valIndex; }
  void StationCall() override;
  void SaveRecord() override;
  void BeforeHire() override;
  // Hiring makes the runner at the figure's place; a level change passes the new levels on.
  void UpdateData(bool isUpdateVal) override;
};
