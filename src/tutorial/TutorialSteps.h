#pragma once
// The tutorial's steps; their numbers are stored in the progress file.
enum class TutorialSteps {
  collect_first_money = 0,
  unlock_station = 1,
  unlock_ticket_machine = 2,
  unlock_ticket_generator = 3,
  collect_ticket = 4,
  fill_ticket_machine = 5,
  unlock_check_in = 6,
  clean_train = 7,
  board_passange = 8,
  unlock_chairs = 9,
  unlock_paper = 10,
  collect_paper = 11,
  drop_paper = 12,
};
