# The welcome screen's window and its column of big buttons: captions, hints,
# places and the default button, with and without a read-me and with no
# visible components; the tab order; the other pages' controls hidden; Exit
# ends the setup.
require_runtime

title="Cobblestow Test Works E2E Welcome 2.5 Setup"
hint=@259,126

# The column's buttons from the top, each "CAPTION:HINT"; the others hidden.
declare -A hints=(
  [Install]="Install Cobblestow Test Works E2E Welcome 2.5 on this computer now."
  [Read me]="Read the latest notes on this release before you install it."
  [Components]="Choose the components you want to install."
  [Advanced]="Change the installation folders and the file types to associate."
  [Exit]="Leave the setup without installing anything."
)

# welcome_row NAME "BUTTON..." [MANIFEST EDIT...]
welcome_row() {
  local name=$1 column=$2; shift 2
  build_package "$name" welcome.toml "$@"
  local package top=126 button checks=""
  package=$(place_package "$name")
  local -a shown
  IFS=, read -r -a shown <<< "$column"
  for button in "${shown[@]}"; do
    checks+="expect-control \"$button\" visible enabled
expect-rect \"$button\" 49 $top 200 29
hover \"$button\"
expect-text $hint \"${hints[$button]}\"
"
    top=$((top + 35))
  done
  for button in "Read me" Components; do
    [[ ",$column," == *",$button,"* ]] || checks+="expect-control \"$button\" hidden
"
  done
  drive "$name" <<EOF2
start $SETUP $package
wait-window "$title" 20000
expect-title "$title"
expect-client-size 511 302
expect-window fixed-size system-menu minimize-box no-maximize-box centered
expect-control Install default
expect-control Exit not-default
$checks
expect-tab-order Install "Read me" Components Advanced Exit "< Back" Details "Proceed >" Abort
expect-control "< Back" hidden
expect-control "Proceed >" hidden
expect-control Abort hidden
expect-control Details hidden
expect-control @7,112 hidden
expect-control @7,147 hidden
screenshot $(shot "welcome-$name")
click Exit
wait-gone 10000
expect-exit-code 1602
EOF2
}

welcome_row readme "Install,Read me,Components,Advanced,Exit"
welcome_row no-readme "Install,Components,Advanced,Exit" '/^readme = /d'
welcome_row no-components "Install,Advanced,Exit" '/^readme = /d' 's/^visible = true/visible = false/'
welcome_row readme-no-components "Install,Read me,Advanced,Exit" 's/^visible = true/visible = false/'
