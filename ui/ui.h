// The whole widget layer in one include, for the wizard and the start-up code.
#pragma once
#include "ui/application.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/gauge.h"
#include "ui/guarded.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/rich_edit.h"
#include "ui/tree_view.h"
