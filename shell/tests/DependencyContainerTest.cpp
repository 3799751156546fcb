/*
 * Checks a registry of shared services keyed by type: a second registration replaces the first,
 * and resolving an absent type gives null and logs an error that names it. Both tests clear the
 * registry first, because its state is static and would otherwise carry over from an earlier test.
 */
#include "shell/utilities/DependencyContainer.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"

namespace {
struct Analytics {
  int id = 0;
};
template <class T>
struct Box {};
}  // namespace

TEST(DependencyContainer, KeepsTheLatestRegistrationAndReportsMissingOnes) {
  shell::DependencyContainer::Clear();
  engine::LogCapture log;
  EXPECT_EQ(shell::DependencyContainer::Resolve<Analytics>(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Сервис Analytics не зарегистрирован"));

  shell::DependencyContainer::Register(std::make_shared<Analytics>(Analytics{1}));
  shell::DependencyContainer::Register(std::make_shared<Analytics>(Analytics{2}));
  ASSERT_NE(shell::DependencyContainer::Resolve<Analytics>(), nullptr);
  EXPECT_EQ(shell::DependencyContainer::Resolve<Analytics>()->id, 2);
  shell::DependencyContainer::Clear();
}

TEST(DependencyContainer, MissingTemplateServicesKeepTheirWholeName) {
  shell::DependencyContainer::Clear();
  engine::LogCapture log;
  // The outer type loses its namespace but the argument keeps its own; cutting the name at the
  // last "::" would leave only "Analytics>".
  EXPECT_EQ(shell::DependencyContainer::Resolve<Box<Analytics>>(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Сервис Box<(anonymous namespace)::Analytics> не зарегистрирован"))
      << (log.Lines().empty() ? "" : log.Lines().back().text);
}
