#include "app/MenuBar.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

MenuBar::MenuBar(QObject* parent) : QObject(parent) {}

QAction* MenuBar::Item(const QString& name) const { return m_items.value(name, nullptr); }

void MenuBar::Register(const QString& name, QAction* action)
{
    m_items.insert(name, action);
    if (action)
        action->setEnabled(m_flags.value(name, false));
}

bool MenuBar::AutoEnable(const QString& name) const { return m_flags.value(name, false); }

void MenuBar::SetAutoEnable(const QString& name, bool on)
{
    m_flags.insert(name, on);
    if (QAction* a = m_items.value(name, nullptr))
        a->setEnabled(on);
}

QMenuBar* MenuBar::Bar()
{
    if (!m_bar)
        m_bar = new QMenuBar();
    return m_bar;
}

void MenuBar::Install(QMainWindow* window) { window->setMenuBar(Bar()); }
