/*
 * Provides fakes of the UI manager and the exposure controller that write the calls of interest
 * into one shared list. Because the fakes of a test append to the same Steps object, the list
 * shows the order of calls across services, which a test compares with the expected sequence.
 * Calls that do not matter to that order are accepted silently.
 */
#pragma once

#include <string>
#include <vector>

#include "ar/camera/IExposureController.h"
#include "platform/core/base/Enums.h"
#include "ui/framework/IUIManager.h"

namespace miravo {

// What the editions' managers do, step by step, for the tests of their order.

/// What the edition did, in order, with the game time of each step.
struct Steps {
  // Holds text alone; a test that wants times has to stamp the lines as they appear.
  std::vector<std::string> lines;
  void Note(std::string line) { lines.push_back(std::move(line)); }
};

// Notes the error panel, the closing of the loading panel, ShowPanel and DestroyAllPanels. Panels
// asked for come back null.
struct FakeUi : Service<IUIManager> {
  explicit FakeUi(Steps& steps) : steps(steps) {}
  void Initialize() override {}
  Task<Ref<UIPanel>> ShowResourceDownloadCanvas() override { return TaskOf(Ref<UIPanel>()); }
  void CloseResourceDownloadCanvas() override {}
  Task<Ref<UIPanel>> ShowPreDownloadPanelByKey(std::string) override {
    return TaskOf(Ref<UIPanel>());
  }
  void ClosePreDownloadPanelByKey() override {}
  Task<> ShowErrorPanel(ErrorMessage message) override {
    // The title is read before the message is moved into `error` below. A message without a title
    // is noted as a bare "error:".
    steps.Note("error:" + message.Title.value_or(""));
    error = std::move(message);
    return Task<>();
  }
  void CloseErrorPanel() override {}
  Task<> ShowLoadingPanel() override { return Task<>(); }
  void CloseLoadingPanel() override { steps.Note("close loading"); }
  Task<> ShowPanel(UiPanelType type, bool, std::any) override {
    // The note uses the panel type's key, as in "show:LANDING_PAGE".
    steps.Note("show:" + std::string(KeyOf(type)));
    return Task<>();
  }
  Task<> ShowPanelByKey(std::string, bool, std::any) override { return Task<>(); }
  Task<> ShowPanelByName(std::string, bool, std::any) override { return Task<>(); }
  Ref<UIPanel> CurrentPanel() override { return nullptr; }
  bool IsStacked(UiPanelType) const override { return false; }
  Task<> CloseTopPanel() override { return Task<>(); }
  Task<> ClosePanelTil(UiPanelType) override { return Task<>(); }
  Task<> ClosePanelTil(std::string) override { return Task<>(); }
  Task<> ClosePanelByName(std::string) override { return Task<>(); }
  Task<> ClosePanelByKey(std::string) override { return Task<>(); }
  Task<> DestroyAllPanels() override {
    steps.Note("destroy all");
    return Task<>();
  }

  // Held by reference, so the list must outlive this fake.
  Steps& steps;
  // The last message shown, kept so that a test can look at its button actions.
  ErrorMessage error;
};

struct FakeExposure : Service<IExposureController> {
  explicit FakeExposure(Steps& steps) : steps(steps) {}
  void ServiceStart() override { steps.Note("exposure start"); }
  float Exposure() const override { return 0; }
  void SetExposure(float) override {}
  Steps& steps;
};

}  // namespace miravo
