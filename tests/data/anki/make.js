// Makes a small Anki package with anki-apkg-export: three notes, Cyrillic, an image and a sound.
const fs = require('fs');
const AnkiExport = require('anki-apkg-export').default;
const apkg = new AnkiExport('Немецкий::Дом');
apkg.addMedia('haus.png', fs.readFileSync('haus.png'));
apkg.addMedia('das Haus.wav', fs.readFileSync('haus.wav'));
apkg.addCard('das Haus [sound:das Haus.wav]', 'дом <img src="haus.png" />', { tags: ['дом', 'A1'] });
apkg.addCard('die Tür', 'дверь', { tags: ['дом'] });
apkg.addCard('der Schlüssel', 'ключ<br>ключи — <b>die Schlüssel</b>');
apkg.save().then(zip => { fs.writeFileSync('legacy.apkg', zip, 'binary'); });
