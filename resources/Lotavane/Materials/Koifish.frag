#version 330

uniform sampler2D diffuseMap;
uniform sampler2D environmentMap;
uniform sampler2D causticMap;
uniform vec4 causticBaseColor;
uniform sampler2D shadowMap;
uniform float specularPower;
uniform float causticFactor;
uniform float fresnelPower;
uniform vec4 ambientColor;
uniform vec4 specularColor;
uniform vec4 diffuseColor;
// Specular level, diffuse level.
uniform vec4 levels;

in vec2 texCoord;
in vec3 worldNormal;
in vec3 toEye;
in float depthFade;
in vec3 baseLight;
in vec2 causticCoord;
in float causticWeight;
in vec4 shadowCoord;

out vec4 fragColour;

void main()
{
    vec3 n = normalize(worldNormal);
    vec3 v = normalize(toEye);
    // The sun stands high over the pond.
    vec3 l = normalize(vec3(0.3, -0.2, 1.0));
    vec4 skin = texture(diffuseMap, texCoord);
    float lambert = max(dot(n, l), 0.0);
    // Mid grey is the plain sunlight; the pattern's bright bands double it.
    vec3 caustic = 2.0 * mix(causticBaseColor.rgb, texture(causticMap, causticCoord).rgb, causticWeight);
    vec3 sunlight = mix(vec3(1.0), caustic, causticFactor);
    vec3 lit = skin.rgb * (ambientColor.rgb + diffuseColor.rgb * levels.y * lambert * sunlight);
    float glint = pow(max(dot(reflect(-l, n), v), 0.0), max(specularPower, 1.0));
    lit += specularColor.rgb * levels.x * glint;
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), fresnelPower);
    lit = mix(lit, texture(environmentMap, n.xy * 0.5 + 0.5).rgb, fresnel * 0.15);
    // The shadow picture's first row is the top of the shadow camera's view.
    if (shadowCoord.w > 0.0)
        lit *= texture(shadowMap, shadowCoord.xy / shadowCoord.w * vec2(0.5, -0.5) + 0.5).rgb;
    lit = mix(lit, vec3(0.05, 0.2, 0.19), depthFade * 0.3) * (0.6 + 0.6 * baseLight);
    fragColour = vec4(lit, skin.a);
}
