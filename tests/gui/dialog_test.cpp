// The dialog loop driven like a player: keys and mouse through the input seam, a memory screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/dialog.h"
#include "gui/gridgroup.h"
#include "platform/close_request.h"
#include "gui_test_support.h"

namespace {

using dialog_test = gui_screen_test;

// A root holding one probe, 100x40, centred on the 640x480 screen at (270, 220).
struct probe_dialog {
  // Children stack in rows here: two 40-pixel probes make a root 82 high, so a gap of 2 pixels
  // lies between rows.
  g_gridgroup root{1, false, false};
  probe_gadget* probe;
  probe_dialog(scripted_input& input, int probe_code = 0) {
    probe = new probe_gadget(100, 40, probe_code);
    // Log lines open with a step number, as in "3:key 59/27", and the script is what keeps that
    // count. The tests read the log through the plain pointer after the run has ended.
    probe->input = &input;
    root.add(probe);
  }
};

// With G_ENABLED cleared the root can't take the focus, so the run gives up before its first step:
// the step count stays 0, the probe hears nothing and not one pixel changes.
TEST_F(dialog_test, a_root_that_cannot_take_the_focus_returns_minus_two_and_leaves_the_screen) {
  scripted_input input;
  probe_dialog d(input);
  d.root.clear_flags(G_ENABLED);
  BITMAP* before = copy_screen();
  EXPECT_EQ(run(input, &d.root), DIALOG_CANNOT_OPEN);
  EXPECT_EQ(differing_pixels(before, display), 0);
  EXPECT_EQ(d.root.run, nullptr);
  EXPECT_EQ(input.step, 0);
  EXPECT_TRUE(d.probe->log.empty());
  destroy_bitmap(before);
}

TEST_F(dialog_test, escape_ends_with_minus_one_and_the_screen_is_restored_exactly) {
  scripted_input input;
  probe_dialog d(input);
  // The arguments are the step, the key code and the character. Both reach the gadget, so Escape
  // shows up in the probe's log as 59/27.
  input.type(3, KEY_ESC, 27);
  BITMAP* before = copy_screen();
  EXPECT_EQ(run(input, &d.root), DIALOG_ESCAPE);
  EXPECT_EQ(input.step, 3);
  // The position follows from centring: (640 - 100) / 2 = 270 and (480 - 40) / 2 = 220. The mouse
  // tests depend on it when they turn screen positions into gadget ones.
  EXPECT_EQ(d.root.x, 270);
  EXPECT_EQ(d.root.y, 220);
  EXPECT_EQ(differing_pixels(before, display), 0);
  EXPECT_EQ(d.root.run, nullptr);
  EXPECT_FALSE(d.probe->has_flags(G_FOCUS)); // closing takes the focus away
  destroy_bitmap(before);
}

TEST_F(dialog_test, the_dialog_is_drawn_on_the_screen_while_it_runs) {
  scripted_input input;
  probe_dialog d(input);
  d.root.add(new probe_gadget(100, 40)); // a second row under the probe
  BITMAP* before = copy_screen();
  BITMAP* seen = nullptr;
  // The screen has to be copied while the dialog is up, because closing restores it. Step 2 lies
  // before the Escape of step 3; if that step is never reached, seen stays null and the assertion
  // below stops the test.
  input.on_step = [&](int step) {
    if (step == 2) seen = copy_screen();
  };
  input.type(3, KEY_ESC, 27);
  EXPECT_EQ(run(input, &d.root), DIALOG_ESCAPE);
  ASSERT_NE(seen, nullptr);
  // The focused probe paints 200, the other one 100; around the dialog the screen is untouched.
  EXPECT_EQ(getpixel(seen, d.root.x + 50, d.root.y + 20), 200);
  // The second row starts at 42, the 40 pixels of the first row plus the gap of 2. Adding 20 lands
  // in the middle of its height.
  EXPECT_EQ(getpixel(seen, d.root.x + 50, d.root.y + 42 + 20), 100);
  // The gap between the rows shows the screen as it was.
  EXPECT_EQ(getpixel(seen, d.root.x + 50, d.root.y + 41), getpixel(before, d.root.x + 50, d.root.y + 41));
  int outside = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      // The right and bottom edges are exclusive: a root at x 270 and 100 wide covers columns 270
      // to 369.
      bool inside = x >= d.root.x && x < d.root.x + d.root.w && y >= d.root.y && y < d.root.y + d.root.h;
      // Each differing pixel adds one, so a stray painter gives a single failure with a count
      // instead of one failure per pixel.
      if (!inside) outside += getpixel(seen, x, y) != getpixel(before, x, y);
    }
  EXPECT_EQ(outside, 0);
  destroy_bitmap(seen);
  destroy_bitmap(before);
}

// The number after "activate" tells what caused it: 3 for the keyboard here, 1 for the left button
// and 2 for the right one in the click tests. The value returned by the run is the probe's own
// code, 5.
TEST_F(dialog_test, enter_activates_the_focused_gadget_and_returns_its_code) {
  scripted_input input;
  probe_dialog d(input, 5);
  input.type(1, KEY_ENTER, 13);
  EXPECT_EQ(run(input, &d.root), 5);
  EXPECT_EQ(d.probe->log, (std::vector<std::string>{"1:key 67/13", "1:activate 3"}));
}

// The probe's code defaults to 0, and an activation that yields 0 doesn't end the loop. The run
// therefore goes on to the Escape of step 2.
TEST_F(dialog_test, enter_on_a_gadget_without_code_keeps_the_dialog_open) {
  scripted_input input;
  probe_dialog d(input);
  input.type(1, KEY_ENTER, 13);
  input.type(2, KEY_ESC, 27);
  EXPECT_EQ(run(input, &d.root), DIALOG_ESCAPE);
  EXPECT_EQ(input.step, 2);
}

TEST_F(dialog_test, keys_typed_together_are_handled_in_order_in_one_step) {
  scripted_input input;
  probe_dialog d(input);
  input.type(2, KEY_A, 'a');
  input.type(2, KEY_B, 'b');
  input.type(5, KEY_ESC, 27);
  EXPECT_EQ(run(input, &d.root), DIALOG_ESCAPE);
  EXPECT_EQ(d.probe->log, (std::vector<std::string>{"2:key 1/97", "2:key 2/98", "5:key 59/27"}));
}

// A key that closes the dialog leaves the keys typed after it in the same frame unread: they
// wait for the next frame (of a dialog around this one, say), not for this closed one.
TEST_F(dialog_test, keys_typed_after_the_closing_one_wait_for_the_next_frame) {
  scripted_input input;
  probe_dialog d(input);
  d.probe->eat_keys = true;
  g_gridgroup closing{1, false, false};
  probe_gadget* first = new probe_gadget(100, 40, 5);
  first->input = &input;
  closing.add(first);
  input.type(2, KEY_ENTER, 13); // activates the probe with code 5: closes the dialog
  input.type(2, KEY_X, 'x');
  input.type(2, KEY_Y, 'y');
  EXPECT_EQ(run(input, &closing), 5);
  EXPECT_EQ(first->log, (std::vector<std::string>{"2:key 67/13", "2:activate 3"}));
  input.step_limit = 4;
  EXPECT_EQ(run(input, &d.root), scripted_input::runaway_code);
  EXPECT_EQ(d.probe->log, (std::vector<std::string>{})) << "the next dialog forgets them as it opens";
}

// Input given for step 0 is there before the dialog opens. Had that Escape survived, the run would
// have ended before step 3; the single clear shows that the buffer is emptied once, at opening,
// and not between steps.
TEST_F(dialog_test, keys_typed_before_the_dialog_opens_are_dropped) {
  scripted_input input;
  probe_dialog d(input);
  input.type(0, KEY_ESC, 27);
  input.type(2, KEY_X, 'x');
  input.type(3, KEY_ESC, 27);
  EXPECT_EQ(run(input, &d.root), DIALOG_ESCAPE);
  EXPECT_EQ(input.step, 3);
  EXPECT_EQ(input.clears, 1);
}

// Modifiers put nothing in the key buffer, so they are found by scanning the key states and arrive
// with character 0. Only the change from up to down counts: the release at step 4 leaves no line
// in the log.
TEST_F(dialog_test, left_shift_going_down_arrives_as_key_103_and_its_release_as_nothing) {
  scripted_input input;
  probe_dialog d(input);
  input.hold(2, KEY41_LSHIFT);
  input.release(4, KEY41_LSHIFT);
  input.hold(5, KEY_Q); // an ordinary key found by the scan is not reported either
  input.hold(6, KEY41_CAPSLOCK);
  input.type(8, KEY_ESC, 27);
  EXPECT_EQ(run(input, &d.root), DIALOG_ESCAPE);
  EXPECT_EQ(d.probe->log,
            (std::vector<std::string>{"2:key 103/0", "6:key 114/0", "8:key 59/27"}));
}

TEST_F(dialog_test, a_modifier_held_when_the_dialog_opens_is_not_a_press) {
  scripted_input input;
  probe_dialog d(input);
  // Held from step 0, the key is already down when the scan starts, so no change from up to down
  // is ever seen.
  input.hold(0, KEY41_RCONTROL);
  input.type(3, KEY_ESC, 27);
  EXPECT_EQ(run(input, &d.root), DIALOG_ESCAPE);
  EXPECT_EQ(d.probe->log, (std::vector<std::string>{"3:key 59/27"}));
}

// The press marks the gadget and the release does the work. Log positions are relative to the
// probe: 300 - 270 = 30 and 230 - 220 = 10. After "b" come the buttons still held, after "p" those
// just pressed and after "r" those just released.
TEST_F(dialog_test, a_click_activates_on_release_over_the_gadget) {
  scripted_input input;
  probe_dialog d(input, 7);
  d.probe->set_flags(G_CLICKABLE);
  input.mouse(0, 0, 0, 0);
  input.mouse(2, 300, 230, G_BUTTON_LEFT);
  input.mouse(3, 300, 230, 0);
  EXPECT_EQ(run(input, &d.root), 7);
  EXPECT_EQ(input.step, 3);
  EXPECT_EQ(d.probe->log, (std::vector<std::string>{"2:down 30,10 b1 p1", "2:move 30,10",
                                                    "3:up b0 r1", "3:activate 1"}));
}

// The first press ends off the probe and must leave nothing behind, or the second click at steps 4
// and 5 could not activate normally. A stray activation at step 3 would also have closed the
// dialog too early.
TEST_F(dialog_test, right_click_activates_with_two_and_leaving_while_held_cancels) {
  scripted_input input;
  probe_dialog d(input, 7);
  d.probe->set_flags(G_CLICKABLE);
  input.mouse(1, 300, 230, G_BUTTON_RIGHT); // press on the probe
  input.mouse(2, 10, 10, G_BUTTON_RIGHT);   // drag off it
  input.mouse(3, 10, 10, 0);                // release off it: no activation
  input.mouse(4, 300, 230, G_BUTTON_RIGHT);
  input.mouse(5, 300, 230, 0);
  EXPECT_EQ(run(input, &d.root), 7);
  EXPECT_EQ(input.step, 5);
  std::vector<std::string> activations;
  // Dragging off and back adds other lines to the log, so only the activations are picked out and
  // compared.
  for (const std::string& line : d.probe->log)
    if (line.find("activate") != std::string::npos) activations.push_back(line);
  EXPECT_EQ(activations, (std::vector<std::string>{"5:activate 2"}));
}

// The click counts as finished only when no button is down. The last release, at step 4, is that
// of the right button, which is why the activation carries 2 although the left button was pressed
// as well.
TEST_F(dialog_test, a_release_while_another_button_is_held_changes_nothing) {
  scripted_input input;
  probe_dialog d(input, 7);
  d.probe->set_flags(G_CLICKABLE);
  input.mouse(1, 300, 230, G_BUTTON_LEFT | G_BUTTON_RIGHT);
  input.mouse(2, 300, 230, G_BUTTON_RIGHT);
  input.type(3, KEY_F2); // nobody handles it; just a step to look in
  input.mouse(4, 300, 230, 0);
  EXPECT_EQ(run(input, &d.root), 7);
  // Released the left button at step 2 while the right one stayed down: no activation then.
  EXPECT_EQ(d.probe->log.back(), "4:activate 2");
  EXPECT_EQ(d.probe->log[d.probe->log.size() - 2], "4:up b0 r2");
  // A gadget that stayed captured would go on holding the focus after the click, so the final
  // release has to let go of it.
  EXPECT_FALSE(d.probe->captured);
}

// Unlike a modifier held at opening, a held mouse button is reported, as a press in step 1. The
// release in step 2 then completes an ordinary click and closes with 7.
TEST_F(dialog_test, a_button_held_at_opening_is_delivered_as_a_press) {
  scripted_input input;
  probe_dialog d(input, 7);
  d.probe->set_flags(G_CLICKABLE);
  input.mouse(0, 300, 230, G_BUTTON_LEFT);
  input.mouse(2, 300, 230, 0);
  EXPECT_EQ(run(input, &d.root), 7);
  EXPECT_EQ(d.probe->log, (std::vector<std::string>{"1:down 30,10 b1 p1", "2:up b0 r1",
                                                    "2:activate 1"}));
}

// The probe stays clickable, so without the flag on the root the left click would close the dialog
// at step 2 with 7. The flag silences the mouse for the whole tree while keys still get through.
TEST_F(dialog_test, with_nomouse_clicks_and_moves_have_no_effect) {
  scripted_input input;
  probe_dialog d(input, 7);
  d.probe->set_flags(G_CLICKABLE);
  d.root.set_flags(G_NOMOUSE);
  input.mouse(1, 300, 230, G_BUTTON_LEFT);
  input.mouse(2, 310, 235, 0);
  input.mouse(3, 300, 230, G_BUTTON_RIGHT);
  input.mouse(4, 300, 230, 0);
  input.type(6, KEY_ESC, 27);
  EXPECT_EQ(run(input, &d.root), DIALOG_ESCAPE);
  EXPECT_EQ(d.probe->log, (std::vector<std::string>{"6:key 59/27"}));
}

// In step 2 the release yields 7 and the key yields DIALOG_ESCAPE. Both are handled in that step,
// and the result of the mouse is the one returned.
TEST_F(dialog_test, when_a_key_and_a_release_both_close_the_mouse_decides) {
  scripted_input input;
  probe_dialog d(input, 7);
  d.probe->set_flags(G_CLICKABLE);
  input.mouse(1, 300, 230, G_BUTTON_LEFT);
  input.mouse(2, 300, 230, 0);
  input.type(2, KEY_ESC, 27);
  EXPECT_EQ(run(input, &d.root), 7);
}

// The script's step count carries on from one run to the next. The second Enter is set for step 3,
// after the reopening, because a key waiting at that moment would be dropped.
TEST_F(dialog_test, a_tree_can_be_run_again) {
  scripted_input input;
  probe_dialog d(input, 4);
  input.type(1, KEY_ENTER, 13);
  input.type(3, KEY_ENTER, 13);
  EXPECT_EQ(run(input, &d.root), 4);
  EXPECT_EQ(run(input, &d.root), 4);
  EXPECT_EQ(input.step, 3);
}

TEST_F(dialog_test, a_dialog_placed_partly_off_screen_restores_what_it_covered) {
  scripted_input input;
  probe_dialog d(input);
  d.root.align = g_align(G_ALIGN_RIGHT, G_ALIGN_BOTTOM);
  input.type(1, KEY_ESC, 27);
  BITMAP* before = copy_screen();
  // From (600, 460) only 40x20 pixels remain to the corner of the screen, less than the 100x40 of
  // the dialog. Comparing the whole screen also catches a restore that writes to the wrong place.
  EXPECT_EQ(run(input, &d.root, 600, 460), DIALOG_ESCAPE);
  EXPECT_EQ(differing_pixels(before, display), 0);
  destroy_bitmap(before);
}

TEST(clip_saver_test, clips_inside_the_saved_rectangle_and_restores_it) {
  init_allegro_for_tests();
  BITMAP* bmp = create_bitmap(100, 100);
  set_clip_rect(bmp, 10, 20, 60, 70);
  clip_saver saver(bmp);
  EXPECT_EQ(saver.cl, 10);
  EXPECT_EQ(saver.ct, 20);
  EXPECT_EQ(saver.cr, 60);
  EXPECT_EQ(saver.cb, 70);
  // The box is given as position and size, the clip as inclusive edges. Columns 0-39 and rows
  // 30-129 meet the saved 10-60 and 20-70 in columns 10-39 and rows 30-70.
  saver.clip_to_box(0, 30, 40, 100);
  int l, t, r, b;
  get_clip_rect(bmp, &l, &t, &r, &b);
  EXPECT_EQ(l, 10);
  EXPECT_EQ(t, 30);
  EXPECT_EQ(r, 39);
  EXPECT_EQ(b, 70);
  saver.restore();
  get_clip_rect(bmp, &l, &t, &r, &b);
  EXPECT_EQ(l, 10);
  EXPECT_EQ(t, 20);
  EXPECT_EQ(r, 60);
  EXPECT_EQ(b, 70);
  destroy_bitmap(bmp);
}

TEST(clip_saver_test, a_box_outside_the_saved_rectangle_lets_nothing_through) {
  init_allegro_for_tests();
  BITMAP* bmp = create_bitmap(100, 100);
  // The boxes lie right of and below the clip but inside the bitmap, past its right edge, wholly
  // at negative positions, and past its bottom edge.
  const int boxes[][4] = {{80, 80, 10, 10}, {150, 10, 20, 20}, {-50, -50, 20, 20}, {10, 120, 5, 5}};
  for (const auto& box : boxes) {
    set_clip_rect(bmp, 0, 0, 99, 99);
    clear_to_color(bmp, 0);
    // The clip's right edge is 60 for the boxes at x 80 and 10, and 99 for the other two, so
    // column 99 stays open for them.
    set_clip_rect(bmp, 0, 0, box[0] < 100 && box[0] >= 0 ? 60 : 99, 60);
    clip_saver saver(bmp);
    saver.clip_to_box(box[0], box[1], box[2], box[3]);
    rectfill(bmp, 0, 0, 99, 99, 5);
    // A box from x 150 whose left edge were merely pulled back to the last column would let this
    // pixel through.
    putpixel(bmp, 99, 10, 5);
    saver.restore();
    set_clip_rect(bmp, 0, 0, 99, 99);
    int painted = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) painted += getpixel(bmp, x, y) != 0;
    EXPECT_EQ(painted, 0) << box[0] << "," << box[1];
  }
  destroy_bitmap(bmp);
}

}  // namespace

namespace {

// The scripted player's safety net: a dialog nobody closes ends after the step limit, so a
// broken close path fails a test instead of hanging the run.
TEST_F(dialog_test, a_dialog_nobody_closes_is_ended_by_the_step_limit) {
  scripted_input input;
  probe_dialog d(input);
  d.probe->eat_keys = true;
  input.type(1, KEY_ESC, 27); // eaten
  // The probe swallows the only Escape, so nothing else can end the run. The limit is the last
  // step allowed: with 20 the loop is stopped on step 21.
  input.step_limit = 20;
  EXPECT_EQ(run(input, &d.root), scripted_input::runaway_code);
  EXPECT_EQ(input.step, 21);
}

}  // namespace

namespace {

TEST_F(dialog_test, modifiers_pressed_together_are_each_a_key_in_the_order_they_came) {
  scripted_input input;
  probe_dialog d(input);
  input.hold(2, KEY41_LSHIFT);
  input.hold(2, KEY41_RCONTROL);
  input.type(3, KEY_X, 'X');
  input.hold(3, KEY41_ALT);
  input.release(4, KEY41_RCONTROL); // going up while Left Control goes down
  input.hold(4, KEY41_LCONTROL);
  input.type(6, KEY_ESC, 27);
  EXPECT_EQ(run(input, &d.root), DIALOG_ESCAPE);
  EXPECT_EQ(d.probe->log, (std::vector<std::string>{"2:key 103/0", "2:key 106/0", "3:key 24/88",
                                                    "3:key 107/0", "4:key 105/0", "6:key 59/27"}));
}

TEST_F(dialog_test, dragging_off_and_back_on_before_release_still_activates) {
  scripted_input input;
  probe_dialog d(input, 3);
  d.probe->set_flags(G_CLICKABLE);
  bool pressed_off = true, pressed_back = false;
  // The callback runs before the step's own input is delivered. At step 3 it sees the result of
  // the drag to (5, 5), at step 4 that of the return. Both flags start at the wrong value, so a
  // callback that never ran would fail the test.
  input.on_step = [&](int step) {
    if (step == 3) pressed_off = d.probe->has_flags(G_PRESSED);
    if (step == 4) pressed_back = d.probe->has_flags(G_PRESSED);
  };
  input.mouse(1, 300, 230, G_BUTTON_LEFT);
  input.mouse(2, 5, 5, G_BUTTON_LEFT);
  input.mouse(3, 310, 240, G_BUTTON_LEFT);
  input.mouse(4, 310, 240, 0);
  EXPECT_EQ(run(input, &d.root), 3);
  EXPECT_FALSE(pressed_off);
  EXPECT_TRUE(pressed_back);
}

TEST_F(dialog_test, the_focus_follows_the_pointer_and_is_dropped_over_empty_space) {
  scripted_input input;
  g_gridgroup root(1, false, false);
  probe_gadget* top = new probe_gadget(100, 40);
  probe_gadget* bottom = new probe_gadget(100, 40);
  root.add(top, bottom, nullptr);
  // The root is 100x82 at (270, 199): rows at 199-238 and 241-280, gap at 239-240.
  std::string trail;
  // Each letter shows the focus left by the step before: T from opening, B after step 1, "-" after
  // the gap, then T twice, as step 4 brings nothing new.
  input.on_step = [&](int) { trail += root.focus == top ? "T" : root.focus == bottom ? "B" : "-"; };
  input.mouse(1, 300, 250, 0); // over the bottom one
  input.mouse(2, 300, 239, 0); // the gap
  input.mouse(3, 300, 200, 0); // the top one
  input.type(5, KEY_ESC, 27);
  EXPECT_EQ(run(input, &root), DIALOG_ESCAPE);
  EXPECT_EQ(root.y, 199);
  EXPECT_EQ(trail, "TB-TT");
}

// The label is clickable but disabled, so it can't take the focus and the press falls through to
// the root. The root's code 8 shows who was activated.
TEST_F(dialog_test, a_click_on_a_label_with_no_focus_child_goes_to_the_group_itself) {
  scripted_input input;
  g_gridgroup root(1, false, false);
  probe_gadget* label = new probe_gadget(100, 40);
  label->clear_flags(G_ENABLED);
  label->set_flags(G_CLICKABLE);
  root.add(label);
  root.set_flags(G_CLICKABLE);
  root.code = 8; // the group's own click closes with its code
  input.mouse(1, 300, 230, G_BUTTON_LEFT);
  input.mouse(2, 300, 230, 0);
  EXPECT_EQ(run(input, &root), 8);
  for (const std::string& line : label->log) EXPECT_EQ(line.find("down"), std::string::npos) << line;
  EXPECT_EQ(root.focus, nullptr);
}

}  // namespace

namespace {
// A close request closes the dialog within the step that sees it, restoring the screen; while
// it is pending no dialog opens at all, so every screen is left on the way to the main menu.
TEST_F(dialog_test, a_close_request_closes_the_dialog_and_keeps_the_next_from_opening) {
  scripted_input input;
  probe_dialog d(input);
  BITMAP* before = copy_screen();
  // Raised from the callback, the request arrives while the dialog is open; raised before the run,
  // it would keep the dialog from opening at all.
  input.on_step = [](int step) {
    if (step == 3) note_close_request();
  };
  input.type(3, KEY_ENTER, 13); // a key in the same step: the close request still wins
  EXPECT_EQ(run(input, &d.root), DIALOG_QUIT);
  EXPECT_EQ(input.step, 3);
  EXPECT_EQ(differing_pixels(before, display), 0);
  EXPECT_EQ(d.root.run, nullptr);

  scripted_input again;
  probe_dialog second(again);
  EXPECT_EQ(run(again, &second.root), DIALOG_QUIT);
  EXPECT_EQ(again.step, 0) << "not opened";
  EXPECT_EQ(differing_pixels(before, display), 0);

  // The request is kept outside dialogs and scripts, which is why the fresh pair above saw it too.
  // Until it is forgotten, no later run can open.
  forget_close_request(); // the player chose to stay: dialogs open again
  scripted_input third;
  probe_dialog last(third);
  third.type(1, KEY_ESC, 27);
  EXPECT_EQ(run(third, &last.root), DIALOG_ESCAPE);
  destroy_bitmap(before);
}
}  // namespace
