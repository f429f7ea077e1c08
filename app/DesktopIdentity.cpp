/*
 * Hands the ALIGNDEMO_APP_ID string literal to Qt as the desktop file name.
 */
#include "app/DesktopIdentity.h"

#include <QGuiApplication>

void SetUpDesktopIdentity()
{
    QGuiApplication::setDesktopFileName(QStringLiteral(ALIGNDEMO_APP_ID));
}
