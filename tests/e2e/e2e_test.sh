#!/usr/bin/env bash
# Starts the real vorlent in a real X server (Xvfb) and drives it with real
# input events from xdotool: typing, clicking, the menus' access keys,
# answering the dialogs, saving and quitting. The saved files' bytes are
# compared with the expected Shift-JIS, written out here line by line.
#   tests/e2e/e2e_test.sh BUILD_DIR
set -euo pipefail

build=$(realpath "${1:?usage: e2e_test.sh BUILD_DIR}")
app=$build/src/ui/vorlent

for tool in Xvfb xvfb-run xdotool iconv xclip; do
    if ! command -v "$tool" > /dev/null; then
        echo "e2e: SKIPPED, and counted as a failure: '$tool' is missing (scripts/install-deps.sh installs it)" >&2
        exit 1
    fi
done

# The windows must reach the X server, whatever platform the caller chose.
export QT_QPA_PLATFORM=xcb

if [ -z "${VORLENT_E2E_INNER:-}" ]; then
    exec env VORLENT_E2E_INNER=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

work=$(mktemp -d)
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
# The program's settings (window size, divisor, folder) stay out of the user's.
export XDG_CONFIG_HOME=$work/config
# The chart's line choice where earlier versions kept it, to be moved at start.
mkdir -p "$XDG_CONFIG_HOME/Vorlent"
printf '[chart]\nleastSquaresLine=true\n' > "$XDG_CONFIG_HOME/Vorlent/vorlent.conf"

fail() {
    echo "e2e: FAILED: $*" >&2
    exit 1
}

# Waits for a visible window whose title matches; sets window to its id.
wait_window() {
    window=$(timeout 15 xdotool search --sync --onlyvisible --name "$1" 2> /dev/null | head -1) || true
    [ -n "$window" ] || fail "no window '$1' appeared"
}

# Waits for a window, moves the pointer onto it so that its keys reach it,
# then runs the xdotool command given.
keys_to() {
    wait_window "$1"
    shift
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 8))
    sleep 0.2
    xdotool "$@"
}

wait_file() {
    for _ in $(seq 100); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    fail "the file $1 was not written"
}

"$app" > "$work/app.log" 2>&1 &
app_pid=$!
wait_window '^Vorlent$'
eval "$(xdotool getwindowgeometry --shell "$window")"
origin_x=$X
menu_bar_height=$((HEIGHT - 394))  # the client area lies below the menu bar
origin_y=$((Y + menu_bar_height))

# Clicks at a point given in the main window's client coordinates.
click() {
    xdotool mousemove $((origin_x + $1)) $((origin_y + $2)) click 1
    sleep 0.3
}

save_as() {
    click 200 163  # 保存
    keys_to '^確認$' key Return
    keys_to 'テキスト形式で保存' type --delay 30 "$1"
    xdotool key Return
    wait_file "$1.txt"
}

# 1. The deviation worked example, typed into the input box.
click 88 190  # the input box
for value in 45 60 72 38 85; do
    xdotool type --delay 30 "$value"
    xdotool key Return
done
click 228 91  # 偏差値変換→
save_as worked

printf '%s\r\n' '85（63.01）' '72（56.24）' '60（50）' '45（42.2）' '38（38.56）' '------------------' \
    '　　総計：300' '　標本数：5' '　　平均：60' '　　変動：1478' '　　分散：369.5' '標準偏差：19.22' \
    | iconv -f UTF-8 -t CP932 > expected-worked.bin
cmp worked.txt expected-worked.bin || fail "worked.txt differs from the expected bytes: $(xxd worked.txt | head -5)"
echo "e2e: deviation example typed, computed and saved byte-exact"

# The menus from the keyboard, with the input box focused: Alt+F and the
# item's key open 成績表, F10 and O open 開く; neither types into the data.
click 88 190
xdotool key alt+f
sleep 0.3
xdotool key t
keys_to '^成績表$' key ctrl+w
sleep 0.3
click 88 190
xdotool key F10
sleep 0.3
xdotool key o
keys_to '^開く$' key Escape
sleep 0.3
click 88 190
xdotool key ctrl+a ctrl+c
sleep 0.3
[ "$(xclip -o -selection clipboard)" = "$(printf '45\n60\n72\n38\n85\n')" ] ||
    fail "the access keys changed the data: $(xclip -o -selection clipboard | head -c 80)"
echo "e2e: Alt+F and F10 reach the menus, their items' keys pick"

# 2. Writing example from ヘルプ(H) by its access keys, then the two-variable command.
click 88 190
xdotool key ctrl+a BackSpace
xdotool key alt+h
sleep 0.3
xdotool key w  # 書き方の例(W)
for _ in 1 2; do
    keys_to '^Vorlent & STATISTICS$' key Return
    sleep 0.3
done
click 228 115  # 二変数のデータ→
save_as pairs

hyphens='------------------------'
printf '%s\r\n' 'x：携帯電話の重さ（g）' '　総計値：442.7' '　平均値：88.54' '　　変動：1405.79' '　　分散：351.45' \
    '標準偏差：18.75' "$hyphens" 'y：待受時間（分）' '　総計値：186.95' '　平均値：37.39' '　　変動：2162.09' \
    '　　分散：540.52' '標準偏差：23.25' "$hyphens" '　標本数：5' '　共変動：-356.95' '　共分散：-71.39' \
    '相関係数：-0.205' '' '　★最小二乗法★　' ' y= -0.254x + 59.872' \
    | iconv -f UTF-8 -t CP932 > expected-pairs.bin
cmp pairs.txt expected-pairs.bin || fail "pairs.txt differs from the expected bytes: $(xxd pairs.txt | head -5)"
echo "e2e: writing example and two-variable result saved byte-exact"

# 3. Pairs pasted from the clipboard as a spreadsheet copies them (tabs, CR LF,
# full-width digits), tidied with データを整える, computed, and every result
# line copied back out of the result list.
printf '2\t3\r\n４\t5\r\n6\t4\r\n8\t9\r\n10\t8\r\n' | xclip -selection clipboard
click 88 190
xdotool key ctrl+a BackSpace ctrl+v
sleep 0.3
xdotool key ctrl+shift+d
keys_to '^Vorlent & STATISTICS$' key Return  # 「全角数字 1 か所、タブ 5 か所を直しました。」
sleep 0.3
click 228 115  # 二変数のデータ→
click 380 150  # the result list
xdotool key ctrl+a ctrl+c
sleep 0.3
printf '%s\n' 'x：携帯電話の重さ（g）' '　総計値：30' '　平均値：6' '　　変動：40' '　　分散：10' '標準偏差：3.16' \
    "$hyphens" 'y：待受時間（分）' '　総計値：29' '　平均値：5.8' '　　変動：26.8' '　　分散：6.7' '標準偏差：2.59' \
    "$hyphens" '　標本数：5' '　共変動：28' '　共分散：5.6' '相関係数：0.855' '' '　★最小二乗法★　' ' y= 0.7x + 1.6' \
    > expected-copy.txt
xclip -o -selection clipboard > copied.txt
cmp copied.txt expected-copy.txt || fail "the copied result lines differ: $(diff copied.txt expected-copy.txt | head -5)"
echo "e2e: spreadsheet paste tidied, computed and copied back out"

# 4. Ctrl+Q quits.
click 88 190
xdotool key ctrl+q
for _ in $(seq 100); do
    kill -0 "$app_pid" 2> /dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2> /dev/null && fail "Ctrl+Q did not end the program"
wait "$app_pid" || fail "the program ended with status $?"
app_pid=
echo "e2e: Ctrl+Q quits"

# 5. One settings file, the old chart setting moved into it.
grep -q '^leastSquaresLine=true$' "$XDG_CONFIG_HOME/vorlent/vorlent.conf" ||
    fail "the old chart setting was not moved: $(cat "$XDG_CONFIG_HOME/vorlent/vorlent.conf")"
[ ! -e "$XDG_CONFIG_HOME/Vorlent" ] || fail "the old settings folder is still there"
echo "e2e: the old chart setting moved into the one settings file"
echo "e2e: 6 passed, 0 failed"
