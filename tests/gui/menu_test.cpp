// Menus and menu items driven through the dialog loop: focus, choices, key capture, typing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "gui/gui.h"
#include "gui/menu_sounds.h"
#include "common/sound_recorder.h"
#include "gui_test_support.h"

namespace {

using menu_test = gui_screen_test;

// Each arrow press has to skip lines that cannot take the focus. From A, Up passes the disabled
// line and the label and comes in again at the bottom on B; from B, Down wraps and passes the same
// two to reach A. Tab on B leaves the focus where it is, as it does not wrap.
TEST_F(menu_test, arrows_wrap_tab_stops_and_labels_and_disabled_items_are_skipped) {
  scripted_input input;
  m_menu menu;
  m_label* label = new m_label("Title", nullptr);
  m_text* off = new m_text("Off", 9, nullptr);
  off->clear_flags(G_ENABLED);
  m_text* a = new m_text("A", 1, nullptr);
  m_text* b = new m_text("B", 2, nullptr);
  menu.add(label, off, a, b, nullptr);
  menu.set_flags(G_NOMOUSE);

  std::string trail;
  // The hook runs inside take_events, after the step's keys are taken from the queue but before
  // the dialog has them to act on. Step 2 therefore still notes A although Up is already on its
  // way, and B first appears at step 3.
  input.on_step = [&](int) { trail += menu.focus == a ? "A" : menu.focus == b ? "B" : "?"; };
  input.type(2, KEY_UP);   // A -> B (wraps)
  input.type(3, KEY_TAB);  // B is last: nothing
  input.type(4, KEY_DOWN); // B -> A (wraps)
  input.type(5, KEY_DOWN); // A -> B
  input.type(6, KEY_ENTER, 13);
  EXPECT_EQ(run(input, &menu), 2);
  // Each step's letter shows the focus before that step's key.
  EXPECT_EQ(trail, "AABBAB");
}

// Five keys give three sounds: the two focus moves tick, the Enter on A clicks, and the two keys
// that step the choice are silent. Those two are seen through on_change instead: Right takes index
// 0 to 1, and Enter wraps it from 1 back to 0, as there are two choices.
TEST_F(menu_test, the_focus_ticks_as_it_moves_and_a_chosen_line_clicks) {
  sound_recorder heard;
  scripted_input input;
  m_menu menu;
  m_text* a = new m_text("A", 1, nullptr);
  m_multi* multi = new m_multi("Pick: ", nullptr, "x", "y", nullptr);
  std::vector<int> steps;
  multi->on_change = [&](int index) { steps.push_back(index); };
  menu.add(new m_label("Title", nullptr), a, multi, nullptr);
  menu.set_flags(G_NOMOUSE);
  input.type(1, KEY_DOWN);      // A -> Pick: a tick
  input.type(2, KEY_RIGHT);     // a choice steps: no sound of the menu's own
  input.type(3, KEY_ENTER, 13); // so does Enter on it
  input.type(4, KEY_UP);        // Pick -> A: a tick
  input.type(5, KEY_ENTER, 13); // A is chosen: a click
  EXPECT_EQ(run(input, &menu), 1);
  // An ASSERT, because the lines below index the first three entries and would read past the end
  // of a shorter list.
  ASSERT_EQ(heard.sounds.size(), 3u);
  EXPECT_EQ(heard.sounds[0].id, sound_tick);
  EXPECT_EQ(heard.sounds[1].id, sound_tick);
  EXPECT_EQ(heard.sounds[2].id, sound_click);
  EXPECT_EQ(steps, (std::vector<int>{1, 0})) << "each step reports the new index";
}

// The toolkit knows no sounds of its own: it calls what the program handed it, and nothing
// when it was handed nothing.
std::string menu_sound_trail;
TEST_F(menu_test, the_menu_sounds_are_the_calls_the_program_set) {
  // The second pass hands over a menu_sounds with nothing set. The same keys must then still move
  // the focus and return 1, with the trail left empty.
  for (bool given : {true, false}) {
    menu_sounds calls;
    if (given) {
      // The lambdas capture nothing, which is why the trail they write to lives at namespace scope
      // and has to be emptied before each pass.
      calls.move = [] { menu_sound_trail += 'm'; };
      calls.choice = [] { menu_sound_trail += 'c'; };
    }
    set_menu_sounds(calls);
    menu_sound_trail.clear();
    scripted_input input;
    m_menu menu(new m_text("A", 1, nullptr), new m_text("B", 2, nullptr), nullptr);
    menu.set_flags(G_NOMOUSE);
    input.type(1, KEY_DOWN);
    input.type(2, KEY_UP);
    input.type(3, KEY_ENTER, 13);
    EXPECT_EQ(run(input, &menu), 1);
    EXPECT_EQ(menu_sound_trail, given ? "mmc" : "") << given;
  }
  set_menu_sounds({});
}

// Both lines have the same font, so the height is two text heights plus the one-pixel gap between
// them, and the width is that of the longer line. Escape at the first step is enough: the menu has
// been measured and placed by then, and keeps its geometry after closing.
TEST_F(menu_test, a_menu_is_exactly_its_minimum_size_and_centred) {
  scripted_input input;
  m_menu menu(new m_text("Start", 1, nullptr), new m_text("A much longer line", 2, nullptr), nullptr);
  input.type(1, KEY_ESC, 27);
  EXPECT_EQ(run(input, &menu), DIALOG_ESCAPE);
  int line = text_height(font);
  EXPECT_EQ(menu.w, text_length(font, "A much longer line"));
  EXPECT_EQ(menu.h, 2 * line + 1);
  EXPECT_EQ(menu.x, (640 - menu.w) / 2);
  EXPECT_EQ(menu.y, (480 - menu.h) / 2);
}

TEST_F(menu_test, enter_on_a_dual_line_without_code_changes_nothing) {
  scripted_input input;
  m_dual* dual = new m_dual("Caption", "Value", nullptr);
  m_menu menu(dual, nullptr);
  input.type(1, KEY_ENTER, 13);
  input.type(2, KEY_ESC, 27);
  EXPECT_EQ(run(input, &menu), DIALOG_ESCAPE);
  // The step count tells that Enter did not close the menu: had it done so, the loop would have
  // ended at step 1 and Escape would never have been taken.
  EXPECT_EQ(input.step, 2);
  EXPECT_STREQ(dual->value, "Value");
}

// Left, Right, Enter, Page Up and Page Down all step the index, and wrap among three choices. The
// index is noted before each step's key takes effect, so seven steps give seven digits: the
// initial 0, then the results of the first six keys, 2, 0, 1, 2, 0 and 2.
TEST_F(menu_test, multi_steps_through_its_choices_with_wrap) {
  scripted_input input;
  m_multi* mode = new m_multi("Mode: ", nullptr, "Traditional", "Hunt", "Blind", nullptr);
  m_menu menu(mode, nullptr);
  std::string seen;
  input.on_step = [&](int) { seen += std::to_string(mode->index); };
  input.type(1, KEY_LEFT);  // 0 -> 2
  input.type(2, KEY_RIGHT); // 2 -> 0
  input.type(3, KEY_RIGHT); // 0 -> 1
  input.type(4, KEY_ENTER, 13); // 1 -> 2
  input.type(5, KEY_PGDN);  // 2 -> 0
  input.type(6, KEY_PGUP);  // 0 -> 2
  input.type(7, KEY_ESC, 27);
  EXPECT_EQ(run(input, &menu), DIALOG_ESCAPE);
  EXPECT_EQ(seen, "0201202");
  EXPECT_EQ(mode->choice_count, 3);
}

// A menu is as wide as its widest line, so an item whose width followed its current choice could
// resize and shift the whole menu at each step. The value part is therefore measured as the widest
// choice, here "Klein bottle", and the 2 is the gap between caption and value.
TEST(menu_item_test, multi_keeps_one_width_whichever_choice_is_shown) {
  init_allegro_for_tests();
  gui_static_init();
  m_multi surface("Surface: ", nullptr, "Sphere", "Klein bottle", "Torus", nullptr);
  int widest = text_length(font, "Klein bottle");
  EXPECT_EQ(surface.value_width, widest);
  for (int i = 0; i < 3; ++i) {
    surface.index = i;
    surface.measure();
    EXPECT_EQ(surface.min_w, text_length(font, "Surface: ") + 2 + widest);
  }
}

TEST(menu_item_test, multi_without_choices_shows_nothing_and_ignores_stepping) {
  init_allegro_for_tests();
  gui_static_init();
  // This constructor takes a capacity in place of a list of names: the item starts with no choices
  // and has room for two. Stepping has nothing to wrap within and must leave the index at 0, and
  // drawing must cope with there being no text.
  m_multi empty("Empty", nullptr, 2);
  empty.next_choice();
  empty.prev_choice();
  EXPECT_EQ(empty.index, 0);
  BITMAP* bmp = create_bitmap(200, 20);
  clear_to_color(bmp, 0);
  // An item built without a style uses the shared default_style, whose normal colour
  // gui_static_init leaves at 0. The change is undone at the end, since other tests read the same
  // object.
  default_style.normal_colour = 7;
  empty.measure();
  empty.place(0, 0, 200, 20);
  empty.draw(bmp, 0, 0, 200, 20);
  EXPECT_EQ(empty.value, nullptr);
  // Capacity is respected: a third name is refused.
  empty.add_choice("no");
  empty.add_choice("yes");
  empty.add_choice("maybe");
  EXPECT_EQ(empty.choice_count, 2);
  // The index is set directly, without a step, so the draw that follows has to pick up the text
  // for it: index 1 is "yes".
  empty.index = 1;
  empty.draw(bmp, 0, 0, 200, 20);
  EXPECT_STREQ(empty.value, "yes");
  default_style.normal_colour = 0;
  destroy_bitmap(bmp);
}

// The text is taken before each key acts, so the six entries read: the old key, the prompt after
// Enter, Left Shift once bound, the prompt again, then Left Shift twice because Escape gave it
// back. That steps 5 and 6 happen at all shows that the Escape was used up by the waiting line and
// did not reach the menu.
TEST_F(menu_test, key_line_captures_left_shift_and_escape_cancels_the_wait) {
  scripted_input input;
  m_key* binding = new m_key("Turn left", KEY_LEFT, nullptr);
  m_menu menu(binding, new m_text("Done", 1, nullptr), nullptr);
  std::string shown;
  BITMAP* scratch = create_bitmap(400, 20);
  // The line is drawn before its value is read, so that the text noted is what the line shows at
  // this step. The scratch bitmap must outlive the run, as the hook draws into it at each step.
  input.on_step = [&](int) {
    binding->draw(scratch, 0, 0, 400, 20);
    shown += std::string(binding->value) + "|";
  };
  input.type(1, KEY_ENTER, 13);  // start capturing
  // Left Shift is never released, so the second capture begins with it still down. The line must
  // go on waiting then, or the Escape at step 4 would find no wait to cancel and close the menu.
  input.hold(2, KEY41_LSHIFT);   // a modifier: only the key-state scan can see it
  input.type(3, KEY_ENTER, 13);  // capture again
  input.type(4, KEY_ESC, 27);    // cancels: neither bound nor a close
  input.type(5, KEY_DOWN);
  input.type(6, KEY_ENTER, 13);
  EXPECT_EQ(run(input, &menu), 1);
  EXPECT_EQ(binding->scancode, KEY41_LSHIFT);
  EXPECT_FALSE(binding->waiting);
  const std::string prompt = key_prompt;
  EXPECT_EQ(shown, "Left|" + prompt + "|Left Shift|" + prompt + "|Left Shift|Left Shift|");
  destroy_bitmap(scratch);
}

// F1 and F11 are the help's and the window switch's on every screen: a waiting key line lets
// them pass and waits on for the key to bind.
TEST_F(menu_test, a_key_line_never_takes_f1_or_f11) {
  scripted_input input;
  m_key* binding = new m_key("Turn left", KEY_LEFT, nullptr);
  m_menu menu(binding, new m_text("Done", 1, nullptr), nullptr);
  bool waiting_after_f_keys = false;
  input.on_step = [&](int step) {
    // At step 4 the A has not been acted on yet, so the flag shows the state that F1 at step 2 and
    // F11 at step 3 left behind.
    if (step == 4) waiting_after_f_keys = binding->waiting;
  };
  input.type(1, KEY_ENTER, 13); // start capturing
  input.type(2, KEY_F1);
  input.type(3, KEY_F11);
  input.type(4, KEY_A, 'a'); // the key bound
  input.type(5, KEY_DOWN);
  input.type(6, KEY_ENTER, 13);
  EXPECT_EQ(run(input, &menu), 1);
  EXPECT_TRUE(waiting_after_f_keys) << "still waiting after F1 and F11";
  EXPECT_EQ(binding->scancode, KEY_A);
}

// Four key lines as the options hold them, and what each shows after a sequence of bindings.
TEST_F(menu_test, a_key_another_line_holds_is_swapped_so_no_two_lines_share_one) {
  struct binding_case {
    const char* what;
    int line;        // the line bound (0-3)
    int key;         // the key pressed at its "?"
    int after[4];    // every line's key afterwards
  };
  const binding_case cases[] = {
      {"a free key is taken", 0, KEY_A, {KEY_A, KEY_RIGHT, KEY_UP, KEY_DOWN}},
      {"Right from the next line swaps", 0, KEY_RIGHT, {KEY_RIGHT, KEY_LEFT, KEY_UP, KEY_DOWN}},
      {"Left from the first line swaps", 3, KEY_LEFT, {KEY_DOWN, KEY_RIGHT, KEY_UP, KEY_LEFT}},
      {"the line's own key stays", 2, KEY_UP, {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN}},
      {"Escape keeps the old key", 1, KEY_ESC, {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN}},
  };
  for (const binding_case& c : cases) {
    // Built anew for each case: a scripted_input registers itself as the platform's input and
    // withdraws in its destructor, so one must be gone before the next is made.
    scripted_input input;
    m_key* lines[4] = {new m_key("Turn left:", KEY_LEFT, nullptr),
                       new m_key("Turn right:", KEY_RIGHT, nullptr),
                       new m_key("Accelerate:", KEY_UP, nullptr),
                       new m_key("Fast turn:", KEY_DOWN, nullptr)};
    m_menu menu(lines[0], lines[1], lines[2], lines[3], new m_text("Done", 1, nullptr), nullptr);
    int step = 1;
    for (int i = 0; i < c.line; i++) input.type(step++, KEY_DOWN);
    input.type(step++, KEY_ENTER, 13);
    input.type(step++, c.key, c.key == KEY_ESC ? 27 : 0);
    for (int i = c.line; i < 4; i++) input.type(step++, KEY_DOWN);
    input.type(step++, KEY_ENTER, 13); // "Done"
    EXPECT_EQ(run(input, &menu), 1) << c.what;
    for (int i = 0; i < 4; i++) EXPECT_EQ(lines[i]->scancode, c.after[i]) << c.what << ", line " << i;
  }
}

TEST(menu_item_test, key_line_is_as_wide_as_its_prompt_or_widest_key_name_and_blank_for_odd_codes) {
  init_allegro_for_tests();
  gui_static_init();
  // Code 96 lies inside the name table but has an empty name, while 500, set further down, lies
  // beyond the table's end. Both must show as blank, and the second must not be used as an index.
  m_key binding("Key", 96, nullptr);
  int widest = text_length(font, key_prompt);
  for (int c = 0; c < KEY41_MAX; ++c) widest = std::max(widest, text_length(font, key_names[c]));
  EXPECT_EQ(binding.value_width, widest);
  // The equality above would also hold for a table of empty names; this bound requires two of the
  // long names to be really there.
  EXPECT_GE(widest, std::max(text_length(font, "Numpad Delete"), text_length(font, "Right Windows")));
  BITMAP* bmp = create_bitmap(300, 20);
  binding.draw(bmp, 0, 0, 300, 20);
  EXPECT_STREQ(binding.value, "");
  binding.scancode = 500;
  binding.draw(bmp, 0, 0, 300, 20);
  EXPECT_STREQ(binding.value, "");
  destroy_bitmap(bmp);
}

TEST_F(menu_test, string_takes_43_characters_and_enter_returns_its_code) {
  scripted_input input;
  m_string* name = new m_string("Name: ", 200, 43, 1, nullptr);
  m_menu menu(name, nullptr);
  input.type(1, KEY_BACKSPACE, 8); // on an empty field: nothing
  const std::string typed = "The quick brown fox jumps over the lazy dog!"; // 44 characters
  // Every character is sent with the code KEY_A, so the field must go by the character and not by
  // the key. The 44th, '!', finds the field full and is dropped; the Backspace then removes the
  // 'g' in place 43, and 'z' takes that place.
  for (size_t i = 0; i < typed.size(); ++i) input.type(2 + static_cast<int>(i), KEY_A, typed[i]);
  int next = 2 + static_cast<int>(typed.size());
  input.type(next, KEY_BACKSPACE, 8);
  input.type(next + 1, KEY_Z, 'z');
  input.type(next + 2, KEY_F1, 0);   // not printable: ignored
  input.type(next + 3, KEY_ENTER, 13);
  EXPECT_EQ(run(input, &menu), 1);
  EXPECT_EQ(name->length, 43);
  EXPECT_EQ(std::string(name->buffer), typed.substr(0, 42) + "z");
}

TEST_F(menu_test, escape_in_a_string_field_closes_the_menu) {
  scripted_input input;
  m_string* name = new m_string("Name: ", 100, 5, 1, nullptr);
  m_menu menu(name, nullptr);
  input.type(1, KEY_H, 'h');
  input.type(2, KEY_ESC, 27);
  EXPECT_EQ(run(input, &menu), DIALOG_ESCAPE);
  // Closing by Escape does not undo the typing: the field still holds what was entered.
  EXPECT_STREQ(name->buffer, "h");
}

TEST(menu_item_test, string_takes_printable_ascii_and_latin1_and_nothing_else) {
  init_allegro_for_tests();
  gui_static_init();
  struct row {
    int c;
    bool taken;
  };
  const row rows[] = {
      {31, false},  {' ', true},  {'A', true},  {'~', true},  {127, false}, // DEL
      {0x80, false}, {0x9F, false},                                          // C1 controls
      {0xA0, true}, {0xC4, true}, {0xD6, true}, {0xF6, true}, {0xFF, true},  // no-break sp., Ä Ö ö ÿ
      {0, false},   {9, false},   {13, false},
  };
  for (const row& r : rows) {
    m_string field("Name: ", 100, 43, 1, nullptr);
    // The key code is the same for each row and the field is new, so the character alone decides
    // whether the length becomes 1 or stays 0.
    field.key(r.c, KEY_A);
    EXPECT_EQ(field.length, r.taken ? 1 : 0) << r.c;
    if (r.taken) {
      // Where char is signed, a stored 0xC4 reads back as -60; the cast brings it back to 196 for
      // the comparison.
      EXPECT_EQ(static_cast<unsigned char>(field.buffer[0]), r.c);
    }
  }
  m_string jorg("Name: ", 100, 43, 1, nullptr);
  // The braces around the letters make each element an int, without which the list mixing char and
  // int would have no single type. In the expected text the escape \xF6 ends at 'r', which is no
  // hexadecimal digit.
  for (int c : {int{'J'}, 0xF6, int{'r'}, int{'g'}}) jorg.key(c, KEY_A);
  EXPECT_STREQ(jorg.buffer, "J\xF6rg");
}

// Where the lit pixels of a bitmap's rows top..bottom-1 end, and the columns lit in colour c.
struct lit_columns {
  // Both stay -1 when no pixel counts as lit.
  int left = -1, right = -1;
};
// Colour 0 is taken as background, and a negative colour means that whatever is not 0 counts. The
// rows must lie inside the bitmap, because getpixel returns -1 outside it and that would count as
// lit.
lit_columns lit(BITMAP* bmp, int top, int bottom, int colour = -1) {
  lit_columns l;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < bmp->w; ++x) {
      const int c = getpixel(bmp, x, y);
      if (c == 0 || (colour >= 0 && c != colour)) continue;
      if (l.left < 0 || x < l.left) l.left = x;
      if (x > l.right) l.right = x;
    }
  return l;
}

TEST(menu_item_test, string_text_starts_after_the_caption_and_the_field_shows_its_room) {
  init_allegro_for_tests();
  gui_static_init();
  m_style white = {font, 15, 14, 13, 12};
  const int caption = text_length(font, "Name:");
  const int field = m_string::width_for(font, 43);
  EXPECT_GE(field, text_length(font, std::string(43, 'W').c_str()) + 2) << "room for the caret";
  m_string name("Name:", field, 43, 0, &white);
  name.set_text("Al", false);
  name.measure();
  EXPECT_EQ(name.min_w, caption + name.gap + field);
  BITMAP* bmp = create_bitmap(640, 20);
  clear_to_color(bmp, 0);
  name.place(0, 0, 600, name.min_h);
  name.draw(bmp, 0, 0, name.w, name.h);
  // "Al" right after the caption, however wide the item's box: left-aligned.
  const lit_columns text = lit(bmp, 0, 8);
  BITMAP* expected = create_bitmap(640, 20);
  clear_to_color(expected, 0);
  textout_ex(expected, font, "Name:", 0, 0, 15, -1);
  textout_ex(expected, font, "Al", caption + name.gap, 0, 15, -1);
  // The expected picture holds the caption and the text without the field, so equal right edges
  // over the glyph rows mean that "Al" was not centred or pushed right in the 600-pixel box.
  EXPECT_EQ(text.right, lit(expected, 0, 8).right);
  // The dotted line under the whole field, as wide as 43 characters.
  const lit_columns room = lit(bmp, 8, name.h);
  EXPECT_EQ(room.left, caption + name.gap);
  // The field's last column is at field - 1, but a dotted line may have a gap there, so ending one
  // column earlier is accepted.
  EXPECT_GE(room.right, caption + name.gap + field - 2);
  destroy_bitmap(expected);
  destroy_bitmap(bmp);
}

// The field is 40 pixels wide and the font's characters are 8, so five would fit but for the
// caret. Four remain, "WXYZ", at 32 pixels, and the comparison stops at that width so that the
// caret is left out of it.
TEST(menu_item_test, string_never_cuts_a_glyph_even_in_a_field_too_narrow) {
  init_allegro_for_tests();
  gui_static_init();
  m_style white = {font, 15, 15, 15, 15};
  m_string name("Name:", 40, 43, 0, &white); // narrower than its limit: only a caller's mistake
  name.set_text("ABCDEFGHIJKLMNOPQRSTUVWXYZ", false);
  name.measure();
  BITMAP* bmp = create_bitmap(200, 20);
  clear_to_color(bmp, 0);
  // Gives the bitmap a known clip rectangle, with inclusive corners, so that the check at the end
  // can tell whether drawing the field put it back.
  set_clip_rect(bmp, 0, 0, 199, 19);
  const int caption = text_length(font, "Name:");
  name.place(0, 0, caption + 2 + 40, name.min_h);
  name.draw(bmp, 0, 0, name.w, name.h);
  // The end of the text shows, whole characters only: exactly as "WXYZ" would be drawn there.
  BITMAP* expected = create_bitmap(200, 20);
  clear_to_color(expected, 0);
  textout_ex(expected, font, "Name:", 0, 0, 15, -1);
  textout_ex(expected, font, "WXYZ", caption + 2, 0, 15, -1);
  int wrong = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < caption + 2 + 32; ++x) wrong += getpixel(bmp, x, y) != getpixel(expected, x, y);
  EXPECT_EQ(wrong, 0);
  int l, t, r, b;
  get_clip_rect(bmp, &l, &t, &r, &b);
  EXPECT_EQ(r, 199) << "the clip rectangle is back as it was";
  EXPECT_EQ(b, 19);
  destroy_bitmap(expected);
  destroy_bitmap(bmp);
}

TEST(menu_item_test, a_selected_text_is_replaced_by_typing_emptied_by_backspace_kept_by_arrows) {
  init_allegro_for_tests();
  gui_static_init();
  struct row {
    std::vector<std::pair<int, int>> keys; // (character, code)
    const char* result;
  };
  // A selection lasts until the first key. A character replaces the whole text, so 'B' then 'o'
  // gives "Bo", and Backspace empties it. Right or End merely drops the selection, after which
  // typing appends and Backspace removes one character.
  const row rows[] = {
      {{{'B', KEY_B}, {'o', KEY_O}}, "Bo"},
      {{{8, KEY_BACKSPACE}, {'B', KEY_B}}, "B"},
      {{{0, KEY_RIGHT}, {'!', KEY_1}}, "J\xF6rg!"},
      {{{0, KEY_END}, {8, KEY_BACKSPACE}}, "J\xF6r"},
      {{{0, KEY_LEFT}}, "J\xF6rg"},
      {{}, "J\xF6rg"},
  };
  for (const row& r : rows) {
    m_string field("Name: ", 100, 43, 1, nullptr);
    field.set_text("J\xF6rg", true);
    EXPECT_TRUE(field.selected);
    // The field must report each key as handled, the arrows included: while the text is selected
    // an arrow is used up in dropping the selection and does not move the menu's focus.
    for (auto [c, code] : r.keys) EXPECT_TRUE(field.key(c, code));
    EXPECT_STREQ(field.buffer, r.result);
    EXPECT_EQ(field.length, static_cast<int>(std::strlen(r.result)));
    // The row without keys keeps its selection, so there is nothing to check for it.
    if (!r.keys.empty()) {
      EXPECT_FALSE(field.selected);
    }
  }
  m_string empty("Name: ", 100, 43, 1, nullptr);
  empty.set_text("", true);
  EXPECT_FALSE(empty.selected) << "nothing to select";
  EXPECT_FALSE(empty.key(0, KEY_LEFT)) << "an arrow on a plain text is the menu's";
  m_string cut("Name: ", 100, 3, 1, nullptr);
  cut.set_text("Abcdef", true);
  EXPECT_STREQ(cut.buffer, "Abc");
}

TEST(menu_item_test, a_refused_character_flashes_the_caret) {
  init_allegro_for_tests();
  gui_static_init();
  // The limit of 2 gives a second way to be refused: 'a' and 'b' fill the field, and 'c' is turned
  // away for lack of room, not for what it is.
  m_string field("Name: ", 100, 2, 1, nullptr);
  field.key(key_char_undrawable, 0);
  EXPECT_TRUE(field.caret_flashing()) << "a character the fonts cannot draw";
  EXPECT_EQ(field.length, 0);
  field.key('a', KEY_A);
  EXPECT_FALSE(field.caret_flashing()) << "a taken key ends the flash";
  field.key('b', KEY_B);
  field.key('c', KEY_C);
  EXPECT_TRUE(field.caret_flashing()) << "the field is full";
  EXPECT_STREQ(field.buffer, "ab");
  EXPECT_FALSE(field.key(0, KEY_F1)) << "a key without a character is no character";
}

// Pressed wins over focus, and focus over the rest. The last case has the focus without G_ENABLED
// and still gets the focus colour, so the disabled colour needs both flags to be absent.
TEST(menu_item_test, item_colour_follows_the_flags) {
  init_allegro_for_tests();
  m_style s = {font, 11, 12, 13, 14};
  EXPECT_EQ(style_colour(&s, G_ENABLED), 11);
  EXPECT_EQ(style_colour(&s, G_ENABLED | G_FOCUS), 12);
  EXPECT_EQ(style_colour(&s, G_ENABLED | G_FOCUS | G_PRESSED), 13);
  EXPECT_EQ(style_colour(&s, 0), 14);
  EXPECT_EQ(style_colour(&s, G_FOCUS), 12);
}

TEST(menu_item_test, items_without_a_style_follow_later_changes_to_the_default_style) {
  init_allegro_for_tests();
  gui_static_init();
  m_text item("Hello", 1, nullptr);
  // The item holds the address of default_style and not a copy, which is why the new colours below
  // reach an item that was built before them.
  EXPECT_EQ(item.style, &default_style);
  set_program_styles(hud_font, gui_font);
  EXPECT_EQ(item.style->normal_colour, 1);
  EXPECT_EQ(item.style->focus_colour, 2);
  EXPECT_EQ(highlight_style.normal_colour, 2);
  EXPECT_EQ(small_style.font, gui_font);
  // The styles are shared by the whole test program, so the defaults are put back for the tests
  // that follow.
  gui_static_init();
  EXPECT_EQ(default_style.normal_colour, 0);
  EXPECT_EQ(default_style.font, font);
}

TEST_F(menu_test, a_clicked_text_item_returns_its_code) {
  scripted_input input;
  m_menu menu(new m_text("One", 1, nullptr), new m_text("Two", 2, nullptr), nullptr);
  // The menu is laid out once by hand to learn where its lines will be; the dialog centres it on a
  // screen of the same 640 x 480, so the position holds. The click lands one text height, the
  // one-pixel gap and two more pixels below the top, inside the second line.
  menu.measure();
  menu.place(0, 0, 640, 480);
  int second_y = menu.y + text_height(font) + 1 + 2;
  input.mouse(1, 320, second_y, G_BUTTON_LEFT);
  input.mouse(2, 320, second_y, 0);
  EXPECT_EQ(run(input, &menu), 2);
}

}  // namespace

namespace {
// One menu is run three times, so closing must leave it and its lines usable. The first run goes
// from A to C, and left_focus keeps C. The second starts there, so a lone Enter returns 3. In the
// third first_focus is still C but C is disabled, so the menu opens on A and returns 1.
TEST_F(menu_test, a_menu_opens_on_its_first_focus_line_and_remembers_the_line_left) {
  m_text* a = new m_text("A", 1, nullptr);
  m_text* b = new m_text("B", 2, nullptr);
  m_text* c = new m_text("C", 3, nullptr);
  m_menu menu(new m_label("title", nullptr), a, b, c, nullptr);
  {
    // Each run has its own block so that its scripted_input is destroyed, and withdrawn as the
    // platform's input, before the next one registers.
    scripted_input input;
    input.type(1, KEY_DOWN);
    input.type(2, KEY_DOWN);
    input.type(3, KEY_ESC, 27);
    EXPECT_EQ(run(input, &menu), DIALOG_ESCAPE);
  }
  EXPECT_EQ(menu.left_focus, c);
  menu.first_focus = menu.left_focus;
  {
    scripted_input input;
    input.type(1, KEY_ENTER, 13);
    EXPECT_EQ(run(input, &menu), 3) << "opened on the line left";
  }
  c->clear_flags(G_ENABLED); // a line that cannot take the focus: the first one that can
  {
    scripted_input input;
    input.type(1, KEY_ENTER, 13);
    EXPECT_EQ(run(input, &menu), 1);
  }
  EXPECT_EQ(menu.left_focus, a);
}
}  // namespace
