#version 330

// A caustic receiver's picture in its ambient colour and the light from
// above, the caustic pattern laid over it, then the fog. With USE_ALPHA the
// "Alpha" picture's red channel is the coverage; with USE_BUMP (the sharks
// and their companions) bumpParameters = (specular power, specular level,
// diffuse level) shape a wet sheen.
uniform sampler2D diffuseMap;
uniform sampler2D projectionMap;
#ifdef USE_ALPHA
uniform sampler2D alphaMap;
#endif
#ifdef USE_BUMP
uniform vec4 bumpParameters;
#endif
uniform vec4 custom_ambient;
uniform vec4 lightColour;
uniform vec4 fogColour;

in vec2 texCoord;
in vec2 causticCoord;
in float causticStrength;
in float fogAmount;
in float light;

out vec4 fragColour;

void main()
{
    vec3 picture = texture(diffuseMap, texCoord).rgb;
    float caustic = texture(projectionMap, causticCoord).r * causticStrength;
    vec3 lit = picture * (custom_ambient.rgb + lightColour.rgb * light) + picture * caustic;
#ifdef USE_BUMP
    float sheen = pow(light, max(bumpParameters.x, 1.0)) * bumpParameters.y;
    lit = picture * (custom_ambient.rgb + lightColour.rgb * light * bumpParameters.z * 0.6) + picture * caustic +
          lightColour.rgb * sheen * 0.25;
#endif
    float alpha = 1.0;
#ifdef USE_ALPHA
    alpha = texture(alphaMap, texCoord).r;
#endif
    fragColour = vec4(mix(lit, fogColour.rgb, fogAmount), alpha);
}
