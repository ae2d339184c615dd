#!/usr/bin/env python3
"""Writes the single-player content once: the challenge level table resources/OtherData/WordSearch.txt, the
category list resources/OtherData/CategoriesList.txt and one word list per category under resources/WordData/.
The tables are committed; run this by hand only when the content should change:
    python3 tools/mode_content/make_mode_content.py
The category order is kept for ever and only appended to (a category's position indexes the player's owned
category list); the words of the first three lists (Animals, Fruits, Colors) are read from disk. Every list is
written in an order that spreads the long words out, and checked before anything is written: upper case A-Z, no duplicates, no word W beside "E"+W, "M"+W or "H"+W (their
progress keys would collide), no word beside its reverse, enough words for each difficulty, no run of long words."""
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2] / "resources"
KEPT = ["Animals", "Fruits", "Colors"]

CATEGORIES = {
    "Vegetables": "PEA YAM BEAN CORN KALE LEEK OKRA BEET TARO CHARD ONION CHIVE GARLIC RADISH TURNIP CARROT CELERY "
                  "POTATO PEPPER FENNEL SPROUT PUMPKIN LETTUCE SPINACH CABBAGE PARSNIP SHALLOT ENDIVE SQUASH GINGER "
                  "LENTIL CHICKPEA ZUCCHINI BROCCOLI EGGPLANT CUCUMBER ARTICHOKE ASPARAGUS CAULIFLOWER",
    "Birds": "OWL EMU JAY HEN KIWI CROW DOVE DUCK GULL HAWK IBIS KITE LARK RHEA SWAN TERN WREN LOON ROBIN HERON GOOSE "
             "EAGLE RAVEN STORK FINCH QUAIL EGRET CRANE MACAW SWIFT PIGEON PARROT TOUCAN CONDOR FALCON PUFFIN TURKEY "
             "OSPREY VULTURE PELICAN PEACOCK SPARROW OSTRICH PENGUIN FLAMINGO WOODPECKER HUMMINGBIRD",
    "SeaLife": "EEL RAY COD CRAB CLAM KELP SQUID SEAL TUNA ORCA SNAIL SPONGE SHRIMP OYSTER MUSSEL LOBSTER WHALE CORAL "
               "PRAWN TROUT SALMON MARLIN TURTLE WALRUS OTTER PLANKTON DOLPHIN STARFISH SEAHORSE JELLYFISH OCTOPUS "
               "BARNACLE ANCHOVY SARDINE HALIBUT MANATEE STINGRAY SWORDFISH URCHIN",
    "Insects": "ANT BEE FLY GNAT MOTH FLEA WASP TICK MITE APHID MIDGE LARVA BEETLE HORNET CICADA CRICKET EARWIG LOCUST "
               "MANTIS TERMITE FIREFLY LADYBUG MAYFLY SAWFLY WEEVIL KATYDID HOUSEFLY MOSQUITO HONEYBEE STINKBUG "
               "GLOWWORM STONEFLY BUMBLEBEE BUTTERFLY DRAGONFLY COCKROACH SILVERFISH CATERPILLAR GRASSHOPPER",
    "Sports": "GOLF POLO JUDO SUMO RUGBY DARTS TENNIS SOCCER HOCKEY BOXING KARATE SKIING ROWING SQUASH FENCING "
              "ARCHERY CYCLING CRICKET BOWLING SURFING SAILING BASEBALL SOFTBALL FOOTBALL LACROSSE MARATHON "
              "BADMINTON WRESTLING VOLLEYBALL BASKETBALL SKI SWIM DIVE YOGA LUGE CHESS RELAY POOL RACE KENDO JOG "
              "RUN",
    "Jobs": "VET CHEF COOK POET NURSE PILOT JUDGE BAKER MINER TUTOR ACTOR CLERK GUARD COACH MAYOR DOCTOR FARMER "
            "LAWYER WAITER SAILOR TAILOR BARBER DRIVER SINGER DANCER WRITER BANKER DENTIST PLUMBER PAINTER "
            "CASHIER TEACHER BUTCHER FLORIST SURGEON POSTMAN ENGINEER MECHANIC ARCHITECT SCIENTIST CARPENTER "
            "LIBRARIAN ELECTRICIAN MAID NANNY GUIDE AGENT MODEL",
    "Body": "ARM LEG EYE EAR LIP HIP RIB TOE JAW HAND FOOT KNEE NOSE NECK CHIN HEEL SHIN HAIR SKIN BONE LUNG LIVER "
            "HEART BRAIN THUMB ELBOW ANKLE WRIST TOOTH TONGUE CHEEK FINGER KIDNEY MUSCLE EYEBROW EYELASH STOMACH "
            "KNUCKLE SHOULDER FOREHEAD SKELETON",
    "Clothes": "HAT CAP TIE BELT COAT SOCK SHOE VEST ROBE GOWN SCARF SKIRT DRESS SHIRT GLOVE JEANS CLOAK APRON BERET "
               "BOOTS SHORTS JACKET BLOUSE HOODIE SANDAL MITTEN TUXEDO BIKINI KIMONO PONCHO SLIPPER SWEATER PAJAMAS "
               "SNEAKER UNIFORM LEGGINGS OVERALLS STOCKING RAINCOAT CARDIGAN TRACKSUIT",
    "Kitchen": "POT PAN CUP MUG JUG BOWL FORK OVEN SINK TRAY KNIFE SPOON PLATE LADLE WHISK TONGS STOVE TOWEL GRATER "
               "KETTLE FRIDGE TEAPOT SAUCER PEELER NAPKIN TOASTER BLENDER FREEZER SPATULA SKILLET CUTLERY COLANDER "
               "CORKSCREW MICROWAVE DISHWASHER",
    "Weather": "FOG SUN ICE DEW RAIN SNOW HAIL WIND MIST GALE HEAT SMOG HAZE SLEET STORM CLOUD FROST SUNNY HUMID FLOOD "
               "BREEZE SHOWER THUNDER RAINBOW DRIZZLE MONSOON TORNADO CYCLONE DROUGHT TYPHOON CLIMATE BLIZZARD "
               "FORECAST LIGHTNING HURRICANE SNOWFLAKE",
    "Music": "DRUM HARP HORN LUTE TUBA BELL OBOE GONG FLUTE BANJO CELLO ORGAN PIANO VIOLA BUGLE SITAR KAZOO GUITAR "
             "VIOLIN CORNET CYMBAL UKULELE TRUMPET BAGPIPE MARIMBA MARACAS OCARINA PICCOLO CLARINET BASSOON TROMBONE "
             "TRIANGLE MANDOLIN RECORDER HARMONICA ACCORDION SAXOPHONE XYLOPHONE TAMBOURINE",
    "Countries": "PERU CUBA CHAD FIJI IRAN IRAQ LAOS MALI OMAN TOGO CHILE CHINA EGYPT INDIA ITALY JAPAN KENYA NEPAL "
                 "SPAIN FRANCE GREECE MEXICO BRAZIL CANADA NORWAY SWEDEN POLAND GERMANY IRELAND ICELAND JAMAICA "
                 "VIETNAM MOROCCO FINLAND DENMARK THAILAND PORTUGAL COLOMBIA ARGENTINA AUSTRALIA INDONESIA",
    "Space": "SUN MOON STAR MARS COMET ORBIT EARTH VENUS PLUTO LUNAR SOLAR ALIEN GALAXY NEBULA PLANET ROCKET SATURN "
             "URANUS METEOR COSMOS QUASAR PULSAR CRATER JUPITER NEPTUNE MERCURY ECLIPSE SHUTTLE GRAVITY ASTEROID "
             "UNIVERSE MILKYWAY BLACKHOLE TELESCOPE ASTRONAUT SATELLITE",
    "School": "PEN INK MAP DESK BOOK EXAM GLUE TEST QUIZ CHALK RULER PAPER CLASS PUPIL GRADE LUNCH LESSON PENCIL "
              "ERASER CRAYON MARKER LOCKER RECESS TEACHER LIBRARY SCIENCE HISTORY ALGEBRA STAPLER HOMEWORK SCISSORS "
              "BACKPACK NOTEBOOK ALPHABET GEOGRAPHY PRINCIPAL DICTIONARY CALCULATOR",
    "Food": "JAM EGG RICE SOUP TACO STEW BREAD PASTA PIZZA SALAD BACON STEAK SUSHI HONEY TOAST BAGEL CURRY CHILI "
            "FRIES CHEESE BUTTER NOODLE BURGER HOTDOG CEREAL YOGURT WAFFLE MUFFIN PANCAKE SAUSAGE BURRITO LASAGNA "
            "PRETZEL POPCORN OATMEAL SANDWICH DUMPLING MEATBALL",
    "Drinks": "TEA MILK SODA COLA CHAI JUICE WATER COCOA CIDER PUNCH SHAKE LATTE MOCHA TONIC KEFIR BROTH LASSI COFFEE "
              "NECTAR MATCHA SQUASH EGGNOG CORDIAL SELTZER LIMEADE LEMONADE SMOOTHIE ESPRESSO KOMBUCHA SPRITZER "
              "SOYMILK MILKSHAKE ORANGEADE BUTTERMILK CAPPUCCINO ALMONDMILK",
    "Transport": "CAR BUS VAN CAB TAXI TRAM SHIP BOAT JEEP BIKE SLED RAFT TRAIN TRUCK PLANE FERRY YACHT CANOE KAYAK "
                 "BLIMP SUBWAY ROCKET GLIDER TANKER SCOOTER TRACTOR BICYCLE TROLLEY CARAVAN GONDOLA AIRPLANE MONORAIL "
                 "TRICYCLE MOTORBIKE SUBMARINE AMBULANCE LIMOUSINE HELICOPTER HOVERCRAFT",
    "Flowers": "ROSE LILY IRIS DAISY TULIP POPPY LOTUS PEONY ASTER PANSY LILAC ORCHID VIOLET DAHLIA CROCUS AZALEA "
               "ZINNIA JASMINE FREESIA BEGONIA PETUNIA HEATHER GARDENIA MAGNOLIA HIBISCUS DAFFODIL LAVENDER MARIGOLD "
               "BLUEBELL PRIMROSE SNOWDROP GERANIUM HYACINTH CAMELLIA SUNFLOWER CARNATION BUTTERCUP DANDELION",
    "Trees": "OAK ASH ELM FIR YEW PINE PALM TEAK BIRCH CEDAR MAPLE BEECH ALDER LARCH HAZEL HOLLY OLIVE ROWAN APPLE "
             "WILLOW SPRUCE POPLAR ACACIA BAMBOO BANYAN BAOBAB CHERRY WALNUT LINDEN CYPRESS REDWOOD SEQUOIA JUNIPER "
             "CHESTNUT MAHOGANY HAWTHORN SYCAMORE MAGNOLIA EUCALYPTUS",
    "Tools": "SAW AXE AWL HOE NAIL BOLT FILE RAKE VISE TAPE GLUE DRILL LEVEL SCREW SPADE CLAMP WEDGE RULER BRUSH "
             "PLIERS WRENCH HAMMER CHISEL SHOVEL TROWEL LADDER SANDER ROLLER SOLDER JIGSAW MALLET SICKLE SCYTHE "
             "CROWBAR HACKSAW PICKAXE SPANNER TOOLBOX SCREWDRIVER",
    "Furniture": "BED RUG SOFA DESK LAMP CRIB CHAIR TABLE STOOL COUCH SHELF BENCH FUTON CHEST MIRROR CLOSET CRADLE "
                 "CARPET PILLOW DRESSER CABINET HAMMOCK OTTOMAN CURTAIN CUSHION BUNKBED ARMCHAIR BOOKCASE WARDROBE "
                 "RECLINER CUPBOARD MATTRESS BARSTOOL SIDEBOARD HEADBOARD NIGHTSTAND",
    "Shapes": "DOT ARC OVAL CUBE CONE STAR KITE RING LINE WAVE HEART ARROW CROSS PRISM TORUS CURVE ANGLE WEDGE HELIX "
              "CIRCLE SQUARE SPHERE SPIRAL ZIGZAG OBLONG DIAMOND PYRAMID HEXAGON OCTAGON RHOMBUS ELLIPSE POLYGON "
              "CHEVRON CYLINDER TRIANGLE PENTAGON CRESCENT RECTANGLE TRAPEZOID BOX BAR DISC LOOP ORB ROD DOME",
    "Feelings": "SAD SHY GLAD CALM HAPPY ANGRY PROUD BORED BRAVE SILLY UPSET EAGER SCARED LONELY JOYFUL GRUMPY SLEEPY "
                "AMUSED HOPEFUL NERVOUS ANXIOUS EXCITED JEALOUS CURIOUS CONTENT RELAXED WORRIED ASHAMED ANNOYED "
                "GRATEFUL CONFUSED CHEERFUL THANKFUL PEACEFUL SURPRISED DELIGHTED FRIGHTENED",
    "Garden": "BUD BEE SOIL SEED HOSE RAKE WEED ROOT LEAF LAWN POND PATH GATE SHED STEM BULB VINE MOSS WORM PLANT "
              "FENCE HEDGE SPADE BLOOM PETAL GNOME PATIO BENCH COMPOST TRELLIS SUNDIAL ORCHARD BIRDBATH LADYBIRD "
              "BUTTERFLY FLOWERBED SPRINKLER GREENHOUSE WHEELBARROW",
    "Beach": "SEA SUN SAND SURF WAVE TIDE SWIM DUNE PIER DOCK SHELL CRAB TOWEL SPADE COAST SHORE OCEAN CORAL CLIFF "
             "BUCKET BIKINI PEBBLE SUNHAT PICNIC LAGOON BREEZE SEAGULL SNORKEL PARASOL SEAWEED FLIPPERS UMBRELLA "
             "ICECREAM SUNSCREEN LIFEGUARD DRIFTWOOD SANDCASTLE",
    "Camping": "AXE LOG MAP TENT FIRE HIKE ROPE LAKE TORCH CABIN TRAIL RIVER WOODS STOVE KNIFE STARS FOREST KETTLE "
               "COOLER RANGER SUNSET PADDLE LANTERN COMPASS MATCHES BLANKET HAMMOCK CANTEEN THERMOS TRAILER CAMPFIRE "
               "BACKPACK CAMPSITE FLASHLIGHT BINOCULARS WILDERNESS MARSHMALLOW",
    "Desserts": "PIE CAKE TART FUDGE CANDY DONUT JELLY COOKIE MOUSSE TRIFLE SUNDAE SORBET GELATO TOFFEE ECLAIR PASTRY "
                "CHURRO NOUGAT WAFFLE BROWNIE CUPCAKE PUDDING CUSTARD CARAMEL MACARON CRUMBLE TRUFFLE PARFAIT COBBLER "
                "STRUDEL MERINGUE TIRAMISU POPSICLE LOLLIPOP CHEESECAKE BUN FLAN MOCHI CREPE SCONE TORTE TAFFY MINT "
                "HALVA KULFI GUMMY ROLL",
    "Gems": "GEM JET RUBY OPAL JADE ONYX GOLD PEARL TOPAZ AMBER CORAL AGATE BERYL LAPIS GARNET QUARTZ ZIRCON JASPER "
            "SPINEL SILVER COPPER EMERALD DIAMOND PERIDOT CITRINE CRYSTAL SAPPHIRE AMETHYST OBSIDIAN PLATINUM "
            "TURQUOISE MOONSTONE TANZANITE MALACHITE AQUAMARINE",
    "Farm": "COW PIG HEN HAY BARN GOAT DUCK CROP SILO FEED EGGS MILK CORN OATS PONY LAMB CALF FOAL BALE PLOW SHEEP "
            "HORSE FIELD FENCE WHEAT GOOSE STABLE BARLEY DONKEY PIGLET TROUGH FARMER TRACTOR ORCHARD CHICKEN ROOSTER "
            "PASTURE HARVEST HAYSTACK SCARECROW",
}

# Board settings of the classic difficulties: words, cells across, rows down, longest word (0: no limit).
DIFFICULTIES = [(8, 8, 10, 7), (11, 10, 12, 8), (16, 12, 14, 10), (22, 14, 16, 0)]
# The most letters a word that a game of each difficulty may hold on average: above these the random placement
# starts to need its fallback scan (a word starts only in the board's upper left square).
MOST_LETTERS = [6.0, 6.7, 7.0, 7.5]


def check(name, words):
    errors = []
    seen = set(words)
    if len(seen) != len(words):
        errors.append("duplicates")
    for w in words:
        if not w or not all("A" <= c <= "Z" for c in w):
            errors.append(f"bad word {w!r}")
        for p in "EMH":
            if p + w in seen:
                errors.append(f"{w} beside {p + w}")
        if w[::-1] != w and w[::-1] in seen:
            errors.append(f"{w} beside its reverse")
    for (count, across, down, limit), most in zip(DIFFICULTIES, MOST_LETTERS):
        if window_mean(words, limit, count) > most:
            errors.append(f"{window_mean(words, limit, count):.2f} letters a word in a game of {limit} letters at most")
        fit = [w for w in words if limit == 0 or len(w) <= limit]
        if len(fit) < count:
            errors.append(f"only {len(fit)} words of at most {limit} letters")
        longest = max((len(w) for w in fit), default=0)
        if longest > min(across, down):
            errors.append(f"a word of {longest} letters on a board of {across} x {down}")
    return [f"{name}: {e}" for e in errors]


def balanced(words):
    """Orders a list so that every run of neighbouring words holds about the same number of letters at every
    difficulty: a game takes its words from one run of the words within its length limit, and a run of only long
    words crowds the board. The words of the Easy limit are spread first, then each longer band is laid in evenly."""
    def spread(band):
        rest = sorted(band, key=lambda w: (len(w), w))
        mean = sum(map(len, band)) / max(1, len(band))
        out, total = [], 0
        while rest:
            pick = rest[-1] if total + len(rest[-1]) <= mean * (len(out) + 1) else rest[0]
            rest.remove(pick)
            out.append(pick)
            total += len(pick)
        return out

    order = spread([w for w in words if len(w) <= 7])
    for low, high in ((8, 8), (9, 10), (11, 99)):
        band = spread([w for w in words if low <= len(w) <= high])
        # Band word j goes after about (j + 0.5) / len(band) of the list so far.
        slots = {int((j + 0.5) * len(order) / len(band)): w for j, w in enumerate(band)} if band else {}
        merged = []
        for i, w in enumerate(order):
            merged.append(w)
            if i in slots:
                merged.append(slots[i])
        order = merged
    assert sorted(order) == sorted(words)
    return order


def window_mean(words, limit, count):
    """The largest mean length of `count` neighbouring words within `limit` letters (the list wraps)."""
    fit = [len(w) for w in words if limit == 0 or len(w) <= limit]
    return max(sum(fit[(i + k) % len(fit)] for k in range(count)) / count for i in range(len(fit)))


def levels():
    """The level table: the first 55 rows as the start-up fixture had them, then harder boards with more
    words and less time per word (levels 10 and 15 a row larger than at first). Rows "5", "15" and "55" are also the daily Easy, Medium and Hard puzzles."""
    rows = [line for line in (ROOT / "OtherData" / "WordSearch.txt").read_text().splitlines()[:56] if line]
    # Six words crowd a board of 6 x 7 (a word starts only in its upper left 6 x 6): level 10 takes 7 x 7,
    # and level 15 (also the daily Medium puzzle) 7 x 8.
    rows[10] = "10,7,7,6,4,0,2160,100,30,20"
    rows[15] = "15,7,8,7,4,-260,3360,130,30,30"
    xs = [260, 0, -260, 0]
    for n in range(56, 121):
        t = (n - 56) / 64
        across = 15 if n < 72 else 16
        down = 15 + min(3, (n - 56) // 16)
        words = 20 + (n - 56) * 8 // 64
        time = int(round(words * (16.5 - 4.5 * t) / 10.0)) * 10
        coin = 70 + 10 * ((n - 51) // 10)
        rows.append(f"{n},{across},{down},{words},0,{xs[(n - 1) % 4]},{240 * (n - 1)},{time},30,{coin}")
    return rows


def main():
    lists = {}
    for name in KEPT:
        lists[name] = [w for w in (ROOT / "WordData" / f"{name}.txt").read_text().splitlines() if w]
    for name, text in CATEGORIES.items():
        lists[name] = text.split()
    lists = {name: balanced(words) for name, words in lists.items()}
    errors = [e for name, words in lists.items() for e in check(name, words)]
    if len(lists) < 30:
        errors.append(f"only {len(lists)} categories")
    if errors:
        print("\n".join(errors))
        return 1
    (ROOT / "OtherData" / "CategoriesList.txt").write_text("\n".join(lists))
    for name in lists:
        (ROOT / "WordData" / f"{name}.txt").write_text("\n".join(lists[name]))
    table = levels()
    (ROOT / "OtherData" / "WordSearch.txt").write_text("\n".join(table))
    print(f"{len(lists)} categories, {len(table) - 1} levels")
    return 0


if __name__ == "__main__":
    sys.exit(main())
