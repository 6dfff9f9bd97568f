// The panel's own words, in the five languages the device speaks. Every text
// of the device (labels, help, messages, values) comes from the server in the
// chosen language; these are only the page's own. One row a text, the
// languages in the order of LANGUAGES (the word table's, host/words.def);
// "{0}", "{1}" take what t() is given.
import { LANGUAGES } from './words.js';

export { LANGUAGES };

/* eslint-disable max-len */
const TEXTS = {
  title:            ['Device panel', 'Gerätebedienung', "Panneau de l'appareil", 'Pannello del dispositivo', 'Panel del equipo'],
  language:         ['Language', 'Sprache', 'Langue', 'Lingua', 'Idioma'],
  search:           ['Search', 'Suchen', 'Rechercher', 'Cerca', 'Buscar'],
  searchHint:       ['Find a parameter…', 'Parameter suchen…', 'Rechercher un paramètre…', 'Cerca un parametro…', 'Buscar un parámetro…'],
  searchResults:    ['Search results', 'Suchergebnisse', 'Résultats de la recherche', 'Risultati della ricerca', 'Resultados de la búsqueda'],
  noResults:        ['Nothing found.', 'Nichts gefunden.', 'Aucun résultat.', 'Nessun risultato.', 'No se ha encontrado nada.'],
  toolbar:          ['Data set and device', 'Datensatz und Gerät', 'Jeu de données et appareil', 'Set di dati e dispositivo', 'Conjunto de datos y equipo'],
  upload:           ['Upload: write the data set to the device', 'Upload: Datensatz in das Gerät schreiben', "Upload : écrire le jeu de données dans l'appareil", 'Upload: scrivere il set di dati nel dispositivo', 'Upload: escribir el conjunto de datos en el equipo'],
  download:         ['Download: read the device into the data set', 'Download: Gerät in den Datensatz lesen', "Download : lire l'appareil dans le jeu de données", 'Download: leggere il dispositivo nel set di dati', 'Download: leer el equipo en el conjunto de datos'],
  stepwise:         ['Step by step', 'Schrittweise', 'Pas à pas', 'Passo per passo', 'Paso a paso'],
  save:             ['Save data set', 'Datensatz speichern', 'Enregistrer le jeu de données', 'Salva set di dati', 'Guardar conjunto de datos'],
  load:             ['Load data set', 'Datensatz laden', 'Charger un jeu de données', 'Carica set di dati', 'Cargar conjunto de datos'],
  exportCsv:        ['Export as CSV', 'Als CSV exportieren', 'Exporter en CSV', 'Esporta in CSV', 'Exportar como CSV'],
  report:           ['Report', 'Bericht', 'Rapport', 'Rapporto', 'Informe'],
  compare:          ['Compare with the device', 'Mit dem Gerät vergleichen', "Comparer avec l'appareil", 'Confronta con il dispositivo', 'Comparar con el equipo'],
  reset:            ['Reset values to defaults', 'Werte auf Standardwerte zurücksetzen', 'Rétablir les valeurs par défaut', 'Ripristina i valori predefiniti', 'Restablecer los valores predeterminados'],
  resetAsk:         ['Reset every value of the data set to its default? The values entered are lost.', 'Alle Werte des Datensatzes auf ihre Standardwerte zurücksetzen? Die eingegebenen Werte gehen verloren.', 'Rétablir toutes les valeurs du jeu de données à leur valeur par défaut ? Les valeurs saisies seront perdues.', 'Ripristinare tutti i valori del set di dati ai valori predefiniti? I valori inseriti andranno persi.', '¿Restablecer todos los valores del conjunto de datos a sus valores predeterminados? Los valores introducidos se perderán.'],
  resetDone:        ['Every value is back at its default.', 'Alle Werte stehen wieder auf ihrem Standardwert.', 'Toutes les valeurs sont revenues à leur valeur par défaut.', 'Tutti i valori sono tornati al valore predefinito.', 'Todos los valores han vuelto a su valor predeterminado.'],
  menus:            ['Menus', 'Menüs', 'Menus', 'Menu', 'Menús'],
  noMenu:           ['No menu is available in the present state.', 'Im aktuellen Zustand ist kein Menü verfügbar.', "Aucun menu n'est disponible dans l'état actuel.", 'Nessun menu disponibile nello stato attuale.', 'No hay ningún menú disponible en el estado actual.'],
  online:           ['Device (online)', 'Gerät (online)', 'Appareil (en ligne)', 'Dispositivo (online)', 'Equipo (en línea)'],
  offline:          ['Data set (offline)', 'Datensatz (offline)', 'Jeu de données (hors ligne)', 'Set di dati (offline)', 'Conjunto de datos (sin conexión)'],
  readOnly:         ['read-only', 'schreibgeschützt', 'lecture seule', 'sola lettura', 'solo lectura'],
  noValue:          ['no value', 'kein Wert', 'aucune valeur', 'nessun valore', 'sin valor'],
  help:             ['Help', 'Hilfe', 'Aide', 'Guida', 'Ayuda'],
  name:             ['Name: {0}', 'Name: {0}', 'Nom : {0}', 'Nome: {0}', 'Nombre: {0}'],
  method:           ['Method', 'Methode', 'Méthode', 'Metodo', 'Método'],
  run:              ['Run', 'Ausführen', 'Exécuter', 'Esegui', 'Ejecutar'],
  read:             ['Read', 'Lesen', 'Lire', 'Leggi', 'Leer'],
  readTitle:        ['Read from the device', 'Aus dem Gerät lesen', "Lire depuis l'appareil", 'Leggi dal dispositivo', 'Leer del equipo'],
  enterCode:        ['Enter code…', 'Code eingeben…', 'Saisir le code…', 'Inserisci codice…', 'Introducir código…'],
  code:             ['Code', 'Code', 'Code', 'Codice', 'Código'],
  ok:               ['OK', 'OK', 'OK', 'OK', 'Aceptar'],
  cancel:           ['Cancel', 'Abbrechen', 'Annuler', 'Annulla', 'Cancelar'],
  abort:            ['Abort', 'Abbrechen', 'Abandonner', 'Interrompi', 'Interrumpir'],
  close:            ['Close', 'Schließen', 'Fermer', 'Chiudi', 'Cerrar'],
  nextStep:         ['Next step', 'Nächster Schritt', 'Étape suivante', 'Passo successivo', 'Paso siguiente'],
  runToEnd:         ['Run to the end', 'Bis zum Ende ausführen', "Exécuter jusqu'à la fin", 'Esegui fino alla fine', 'Ejecutar hasta el final'],
  running:          ['Running…', 'Läuft…', 'En cours…', 'In esecuzione…', 'En curso…'],
  pleaseWait:       ['Please wait ({0} s)…', 'Bitte warten ({0} s)…', 'Veuillez patienter ({0} s)…', 'Attendere ({0} s)…', 'Espere, por favor ({0} s)…'],
  next:             ['Next: {0}', 'Als Nächstes: {0}', 'Ensuite : {0}', 'Prossimo: {0}', 'A continuación: {0}'],
  entries:          ['{0} of {1} entries', '{0} von {1} Einträgen', '{0} entrées sur {1}', '{0} di {1} voci', '{0} de {1} entradas'],
  'pre-action':     ['Pre-action', 'Vorbereitende Aktion', 'Action préalable', 'Azione preliminare', 'Acción previa'],
  'entry action':   ['Action of the entry', 'Aktion des Eintrags', "Action de l'entrée", 'Azione della voce', 'Acción de la entrada'],
  'post-action':    ['Closing action', 'Abschließende Aktion', 'Action finale', 'Azione finale', 'Acción final'],
  'abort method':   ['Abort method', 'Abbruchmethode', "Méthode d'abandon", 'Metodo di interruzione', 'Método de interrupción'],
  noCommand:        ['no command', 'kein Befehl', 'aucune commande', 'nessun comando', 'ningún comando'],
  written:          ['written', 'geschrieben', 'écrit', 'scritto', 'escrito'],
  readBack:         ['read', 'gelesen', 'lu', 'letto', 'leído'],
  taken:            ['taken', 'angenommen', 'accepté', 'accettato', 'aceptado'],
  refused:          ['refused', 'abgelehnt', 'refusé', 'rifiutato', 'rechazado'],
  stepNext:         ['next', 'als Nächstes', 'suivante', 'prossimo', 'siguiente'],
  stepRunning:      ['running', 'läuft', 'en cours', 'in corso', 'en curso'],
  ended:            ['ended', 'beendet', 'terminé', 'terminato', 'terminado'],
  aborted:          ['aborted', 'abgebrochen', 'abandonné', 'interrotto', 'interrumpido'],
  result:           ['result {0}', 'Ergebnis {0}', 'résultat {0}', 'risultato {0}', 'resultado {0}'],
  done:             ['Transfer done.', 'Übertragung abgeschlossen.', 'Transfert terminé.', 'Trasferimento completato.', 'Transferencia completada.'],
  failed:           ['Transfer failed: the device refused a write.', 'Übertragung fehlgeschlagen: Das Gerät hat einen Schreibvorgang abgelehnt.', "Échec du transfert : l'appareil a refusé une écriture.", 'Trasferimento non riuscito: il dispositivo ha rifiutato una scrittura.', 'La transferencia ha fallado: el equipo ha rechazado una escritura.'],
  transferAborted:  ['Transfer aborted.', 'Übertragung abgebrochen.', 'Transfert abandonné.', 'Trasferimento interrotto.', 'Transferencia interrumpida.'],
  dataSetChanges:   ['Changed in the data set', 'Im Datensatz geändert', 'Modifié dans le jeu de données', 'Modificato nel set di dati', 'Cambiado en el conjunto de datos'],
  deviceChanges:    ['Changed in the device', 'Im Gerät geändert', "Modifié dans l'appareil", 'Modificato nel dispositivo', 'Cambiado en el equipo'],
  nothingChanged:   ['No value changed.', 'Kein Wert wurde geändert.', "Aucune valeur n'a changé.", 'Nessun valore è cambiato.', 'Ningún valor ha cambiado.'],
  parameter:        ['Parameter', 'Parameter', 'Paramètre', 'Parametro', 'Parámetro'],
  before:           ['Before', 'Vorher', 'Avant', 'Prima', 'Antes'],
  after:            ['After', 'Nachher', 'Après', 'Dopo', 'Después'],
  allSteps:         ['Every step', 'Alle Schritte', 'Toutes les étapes', 'Tutti i passi', 'Todos los pasos'],
  details:          ['Details', 'Details', 'Détails', 'Dettagli', 'Detalles'],
  valueSet:         ['{0}: value set.', '{0}: Wert gesetzt.', '{0} : valeur enregistrée.', '{0}: valore impostato.', '{0}: valor establecido.'],
  editTitle:        ['Edit: {0}', 'Bearbeiten: {0}', 'Modification : {0}', 'Modifica: {0}', 'Edición: {0}'],
  readRunTitle:     ['Read: {0}', 'Lesen: {0}', 'Lecture : {0}', 'Lettura: {0}', 'Lectura: {0}'],
  justEdited:       ['The value just edited', 'Der soeben bearbeitete Wert', 'La valeur qui vient d’être modifiée', 'Il valore appena modificato', 'El valor que se acaba de editar'],
  value:            ['Value', 'Wert', 'Valeur', 'Valore', 'Valor'],
  reports:          ['Reports of the module', 'Meldungen des Moduls', 'Messages du module', 'Messaggi del modulo', 'Mensajes del módulo'],
  busy:             ['A method is running: answer it or abort it first.', 'Eine Methode läuft: Beantworten oder abbrechen Sie sie zuerst.', "Une méthode est en cours : répondez-y ou abandonnez-la d'abord.", 'È in esecuzione un metodo: rispondere o interromperlo prima.', 'Se está ejecutando un método: respóndalo o interrúmpalo primero.'],
  unsetTitle:       ['Variables without a value', 'Variablen ohne Wert', 'Variables sans valeur', 'Variabili senza valore', 'Variables sin valor'],
  unsetAsk:         ['The upload would write these variables, which have no value in the data set: the device would receive 0 or an empty text for them.', 'Der Upload würde diese Variablen schreiben, die im Datensatz keinen Wert haben: Das Gerät erhielte für sie 0 oder einen leeren Text.', "L'upload écrirait ces variables, qui n'ont aucune valeur dans le jeu de données : l'appareil recevrait 0 ou un texte vide.", "L'upload scriverebbe queste variabili, che non hanno alcun valore nel set di dati: il dispositivo riceverebbe 0 o un testo vuoto.", 'El upload escribiría estas variables, que no tienen valor en el conjunto de datos: el equipo recibiría 0 o un texto vacío.'],
  uploadAnyway:     ['Upload anyway', 'Trotzdem schreiben', 'Écrire quand même', 'Scrivi comunque', 'Escribir de todos modos'],
  loaded:           ['Data set loaded', 'Datensatz geladen', 'Jeu de données chargé', 'Set di dati caricato', 'Conjunto de datos cargado'],
  notLoaded:        ['The data set was not loaded', 'Der Datensatz wurde nicht geladen', "Le jeu de données n'a pas été chargé", 'Il set di dati non è stato caricato', 'El conjunto de datos no se ha cargado'],
  notJson:          ['The file holds no JSON.', 'Die Datei enthält kein JSON.', 'Le fichier ne contient pas de JSON.', 'Il file non contiene JSON.', 'El archivo no contiene JSON.'],
  saved:            ['Data set saved as {0}.', 'Datensatz als {0} gespeichert.', 'Jeu de données enregistré sous {0}.', 'Set di dati salvato come {0}.', 'Conjunto de datos guardado como {0}.'],
  exported:         ['Exported as {0}.', 'Als {0} exportiert.', 'Exporté sous {0}.', 'Esportato come {0}.', 'Exportado como {0}.'],
  reportTitle:      ['Data set report', 'Datensatzbericht', 'Rapport du jeu de données', 'Rapporto del set di dati', 'Informe del conjunto de datos'],
  menu:             ['Menu', 'Menü', 'Menu', 'Menu', 'Menú'],
  valueWithUnit:    ['Value', 'Wert', 'Valeur', 'Valore', 'Valor'],
  default:          ['Default', 'Standardwert', 'Valeur par défaut', 'Valore predefinito', 'Valor predeterminado'],
  changed:          ['Changed', 'Geändert', 'Modifié', 'Modificato', 'Cambiado'],
  yes:              ['yes', 'ja', 'oui', 'sì', 'sí'],
  device:           ['Device', 'Gerät', 'Appareil', 'Dispositivo', 'Equipo'],
  moduleVersion:    ['Module version', 'Modulversion', 'Version du module', 'Versione del modulo', 'Versión del módulo'],
  date:             ['Date', 'Datum', 'Date', 'Data', 'Fecha'],
  print:            ['Print', 'Drucken', 'Imprimer', 'Stampa', 'Imprimir'],
  back:             ['Back to the menus', 'Zurück zu den Menüs', 'Retour aux menus', 'Torna ai menu', 'Volver a los menús'],
  dataSet:          ['Data set', 'Datensatz', 'Jeu de données', 'Set di dati', 'Conjunto de datos'],
  onlyDifferences:  ['Only differences', 'Nur Unterschiede', 'Seulement les différences', 'Solo le differenze', 'Solo las diferencias'],
  takeToDataSet:    ['← Into the data set', '← In den Datensatz', '← Dans le jeu de données', '← Nel set di dati', '← Al conjunto de datos'],
  writeToDevice:    ['To the device →', 'In das Gerät →', "Vers l'appareil →", 'Nel dispositivo →', 'Al equipo →'],
  differences:      ['Differences: {0}', 'Unterschiede: {0}', 'Différences : {0}', 'Differenze: {0}', 'Diferencias: {0}'],
  same:             ['Data set and device hold the same values.', 'Datensatz und Gerät enthalten dieselben Werte.', "Le jeu de données et l'appareil contiennent les mêmes valeurs.", 'Il set di dati e il dispositivo contengono gli stessi valori.', 'El conjunto de datos y el equipo contienen los mismos valores.'],
  differs:          ['differs', 'abweichend', 'différent', 'diverso', 'diferente'],
  takenIn:          ['{0}: taken into the data set.', '{0}: in den Datensatz übernommen.', '{0} : repris dans le jeu de données.', '{0}: riportato nel set di dati.', '{0}: pasado al conjunto de datos.'],
  writtenTo:        ['{0}: written to the device.', '{0}: in das Gerät geschrieben.', "{0} : écrit dans l'appareil.", '{0}: scritto nel dispositivo.', '{0}: escrito en el equipo.'],
  refusedBy:        ['{0}: the device refused the write.', '{0}: Das Gerät hat das Schreiben abgelehnt.', "{0} : l'appareil a refusé l'écriture.", '{0}: il dispositivo ha rifiutato la scrittura.', '{0}: el equipo ha rechazado la escritura.'],
  readIn:           ['{0} entries read in {1} ms', '{0} Einträge in {1} ms gelesen', '{0} entrées lues en {1} ms', '{0} voci lette in {1} ms', '{0} entradas leídas en {1} ms'],
  noAnswer:         ['The server does not answer.', 'Der Server antwortet nicht.', 'Le serveur ne répond pas.', 'Il server non risponde.', 'El servidor no responde.'],
  // The server's token, the wait after wrong codes, the journal.
  needToken:        ['This panel answers only the address that ddhost serve printed when it started (with ?token=…). Open that address.', 'Diese Bedienung antwortet nur über die Adresse, die ddhost serve beim Start ausgegeben hat (mit ?token=…). Bitte diese Adresse öffnen.', "Ce panneau ne répond qu'à l'adresse affichée par ddhost serve à son démarrage (avec ?token=…). Ouvrez cette adresse.", "Questo pannello risponde solo all'indirizzo stampato da ddhost serve all'avvio (con ?token=…). Aprire quell'indirizzo.", 'Este panel solo responde a la dirección que ddhost serve mostró al arrancar (con ?token=…). Abra esa dirección.'],
  codeWait:         ['Too many wrong codes: the next code can be entered in {0} s.', 'Zu viele falsche Codes: Der nächste Code kann in {0} s eingegeben werden.', 'Trop de codes erronés : le prochain code pourra être saisi dans {0} s.', 'Troppi codici errati: il prossimo codice potrà essere inserito tra {0} s.', 'Demasiados códigos incorrectos: el próximo código podrá introducirse dentro de {0} s.'],
  journalTitle:     ['Restore the data set?', 'Datensatz wiederherstellen?', 'Restaurer le jeu de données ?', 'Ripristinare il set di dati?', '¿Restaurar el conjunto de datos?'],
  journalLeft:      ['The panel did not end cleanly last time (it was stopped or crashed). The data set it held at {0} was kept and can be restored.', 'Die Bedienung wurde beim letzten Mal nicht sauber beendet (sie wurde abgebrochen oder ist abgestürzt). Der Datensatz vom {0} wurde aufbewahrt und kann wiederhergestellt werden.', "Le panneau ne s'est pas terminé proprement la dernière fois (il a été interrompu ou s'est arrêté brutalement). Le jeu de données qu'il contenait le {0} a été conservé et peut être restauré.", "L'ultima volta il pannello non è terminato correttamente (è stato interrotto o si è bloccato). Il set di dati che conteneva il {0} è stato conservato e può essere ripristinato.", 'La última vez el panel no terminó correctamente (se detuvo o falló). El conjunto de datos que contenía el {0} se ha conservado y puede restaurarse.'],
  restore:          ['Restore', 'Wiederherstellen', 'Restaurer', 'Ripristina', 'Restaurar'],
  discard:          ['Discard', 'Verwerfen', 'Abandonner', 'Scarta', 'Descartar'],
  restored:         ['The data set was restored.', 'Der Datensatz wurde wiederhergestellt.', 'Le jeu de données a été restauré.', 'Il set di dati è stato ripristinato.', 'El conjunto de datos se ha restaurado.'],
};
/* eslint-enable max-len */

let index = 0;

export function setLanguage(code) {
  const found = LANGUAGES.findIndex(([c]) => c === code);
  index = found < 0 ? 0 : found;
}

export const languageCode = () => LANGUAGES[index][0];

// The text in the present language, "{n}" replaced by the n-th argument.
export function t(key, ...args) {
  const row = TEXTS[key];
  const text = row ? row[index] : key;
  return text.replace(/\{(\d)\}/g, (_, n) => String(args[Number(n)] ?? ''));
}

export const hasText = (key) => Object.prototype.hasOwnProperty.call(TEXTS, key);
