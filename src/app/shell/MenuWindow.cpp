#include "app/shell/MenuWindow.h"

#include <utility>

#include <GL/freeglut.h>

#include "app/menu/Menu.h"
#include "app/menu/MenuLayout.h"
#include "app/menu/MenuView.h"
#include "app/shell/FramePacer.h"
#include "app/shell/Globals.h"

namespace {
// GLUT's callbacks carry no object: the menu shown and what starts its choice.
Menu* s_menu = nullptr;
MenuWindow::Start s_start;
// freeglut reports the mouse wheel's turns as presses of these buttons.
constexpr int kWheelUp = 3;
constexpr int kWheelDown = 4;

// After every key or click: the menu ends the game, starts a choice, or shows the change.
void acted()
{
    if (s_menu->hasEnded()) {
        glutLeaveMainLoop();
        return;
    }
    if (const std::optional<MenuChoice>& choice = s_menu->choice()) {
        if (const std::optional<std::string> problem = s_start(*choice)) {
            s_menu->refuse(*problem);
        } else {
            return;
        }
    }
    glutPostRedisplay();
}

void display()
{
    if (g_pacer != nullptr && !g_pacer->takeFrame()) {
        return;
    }
    MenuView::draw(*s_menu);
    glutSwapBuffers();
}

void reshape(int width, int height)
{
    glViewport(0, 0, width, height);
}

void keyboard(unsigned char key, int, int)
{
    s_menu->press(key);
    acted();
}

void specialKey(int key, int, int)
{
    if (key == GLUT_KEY_UP) {
        s_menu->pressArrow(Menu::Arrow::kUp);
    } else if (key == GLUT_KEY_DOWN) {
        s_menu->pressArrow(Menu::Arrow::kDown);
    }
    acted();
}

void mouse(int button, int state, int x, int y)
{
    if (state != GLUT_DOWN) {
        return;
    }
    if (button == kWheelUp || button == kWheelDown) {
        s_menu->pressArrow(button == kWheelUp ? Menu::Arrow::kUp : Menu::Arrow::kDown);
        acted();
        return;
    }
    if (button != GLUT_LEFT_BUTTON) {
        return;
    }
    const MenuLayout placed(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT), *s_menu);
    if (const std::optional<std::size_t> row = placed.rowAt(x, y)) {
        s_menu->click(*row);
        acted();
    }
}
} // namespace

void MenuWindow::open(Menu& menu, Start start)
{
    s_menu = &menu;
    s_start = std::move(start);
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(specialKey);
    glutMouseFunc(mouse);
    glutMotionFunc(nullptr);
}
