#!/usr/bin/env bash
# The daily reminder in each of the game's languages: its title and its text with the quoted amount
# ($3600 at 0.5 a second), as a player of that language gets it.
# French puts a no-break space before "!".
# Usage: reminder-languages.sh GAME SCENARIO_SAVE DATA_DIR
set -euo pipefail
game=$1 save=$2 data=$3
declare -A titles=(
  [en]="Your boat is waiting!"
  [ru]="Ваша лодка ждёт!"
  [fr]="Votre bateau vous attend !"
  [de]="Dein Boot wartet!"
  [es]="¡Tu barco te espera!"
)
declare -A texts=(
  [en]="Offline earnings of \$3600 are ready to collect. Come back and fish!"
  [ru]="Офлайн-доход \$3600 готов к получению. Возвращайтесь и ловите рыбу!"
  [fr]="Vos gains hors ligne de \$3600 sont prêts à être récupérés. Revenez pêcher !"
  [de]="Deine Offline-Einnahmen von \$3600 liegen zum Abholen bereit. Komm zurück und angle weiter!"
  [es]="Tus ganancias sin conexión de \$3600 están listas para recoger. ¡Vuelve a pescar!"
)
for lang in en ru fr de es; do
  echo "== $lang"
  rm -rf "$data/$lang"
  mkdir -p "$data/$lang"
  "$save" "$data/$lang" Tutorial=false offlineEarningState=1
  "$game" --headless --script - --data-dir "$data/$lang" --lang "$lang" --probe-url http://127.0.0.1:9/ <<SCRIPT
frames 3
pause
expect notifications.title == "${titles[$lang]}"
expect notifications.text == "${texts[$lang]}"
SCRIPT
done
